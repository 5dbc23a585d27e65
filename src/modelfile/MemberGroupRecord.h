#pragma once
// Reading and writing of MEMBER GROUP lines. FormatMemberGroupLine(group,
// comment) writes a whole record so that it reads back to the same fields, by a
// walk over its layout's writer table.

#include "model/MemberGroup.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <memory>
#include <string>
#include <vector>

// The member group's item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CMemberGroup>& MemberGroupItemReader();

std::unique_ptr<CMemberGroup> ParseMemberGroupLine(const std::string& line, int body);

// A whole group: the layout its redundant or continuous group calls for, walked over that
// layout's writer rows (modelfile/RecordItemWriting.h).
std::string FormatMemberGroupLine(const CMemberGroup& group, const std::string& comment);

// The three layouts of a written group: the general one; a continuous group's (its section
// and material only where given, its type last); a redundant group's (its type always, no
// section or material). The items after those stand alike in all three.
enum class MemberGroupLayout { General, Continuous, Redundant };
MemberGroupLayout MemberGroupLayoutOf(const CMemberGroup& group);
// The writer rows of a layout, beside the reader's.
const RecordItemWriter<CMemberGroup>& MemberGroupItemWriter(MemberGroupLayout layout);

// The compression equation code (1 to 10) of an "Eq" value ("Auto", "UC" ... "BN",
// any letter case), 0 for any other; and the text the windows show for a code
// ("" outside 1 to 10). The one list of them, beside the reader.
int EquationCodeOf(const std::string& word);
std::string EquationText(int code);
// The word written for a code 1 to 10 ("Auto", "UC" ...), null outside.
const char* EquationWord(int code);

// The member types (MType) of member groups, in the order the windows list them
// (the record form's Type list, the plot options' member type list and the bulk
// modify choices), with the text each window shows. The one list of them, beside
// the reader; every window reads it.
struct MemberTypeEntry {
    int code;              // the MType written (1, the first entry, is not written)
    const char* formText;  // the member group form's Type list
    const char* text;      // member details, bulk modify and the generation's description
    const char* gridText;  // the edit grid's Type column
    const char* plotText;  // the plot options' member type list
    bool redundant = false;  // section and material come from a redundant (IsRedundantMemberType)
};
const std::vector<MemberTypeEntry>& MemberTypes();
// The entry of a code; any code not in the list reads as the first entry
// (the general primary member).
const MemberTypeEntry& MemberTypeOf(int code);
// The list position of a code (0 for a code not in the list).
std::size_t MemberTypeIndex(int code);
bool IsMemberTypeCode(int code);
