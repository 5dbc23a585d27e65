#pragma once
// Reading and writing of MEMBER GROUP lines. FormatMemberGroupLine(group,
// comment) writes a whole record so that it reads back to the same fields, by a
// walk over its layout's writer table. The pieces below each format one group of
// fields from values (trimmed, empty when they have nothing to say), which
// FormatMemberGroupLine(label, ...) assembles.

#include "model/MemberGroup.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <memory>
#include <string>
#include <vector>

// The member group's item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CMemberGroup>& MemberGroupItemReader();

std::unique_ptr<CMemberGroup> ParseMemberGroupLine(const std::string& line, int body);

std::string FormatMemberGroupEqFields(int eq, int eqx, int eqz, int ni);
std::string FormatMemberGroupBracingFields(double lx, double lz, int jtx1, int jtx2, int jtz1, int jtz2, double kx,
                                           double kz);
std::string FormatMemberGroupFlagFields(int pt, int to, int noSum, const std::string& design);
std::string FormatMemberGroupBoltFields(int oLeg, double holes, const std::string& boltName, int boltCount,
                                        int shearPlanes, int bearingSurfaces);
std::string FormatMemberGroupRuptureField(double shearHoles, double tensionHoles, double endDistance,
                                          double edgeDistance, double boltSpacing);
std::string FormatMemberGroupLimitField(double compressionCapacity, double tensionCapacity, int limitCurve,
                                        int cvaCompressionCurve, int cvaTensionCurve, int cvaFyCurve);
// Written when the width is not 0.
std::string FormatWindWidthField(double windWidth);
// Written whenever the width was given, 0 included (a given 0 is a width of 0,
// not the section's).
std::string FormatWindWidthField(double windWidth, bool given);

// Sets element `element` (from 1; 0 or 1 appends a new item) of the list item
// `key` of the line being built.
void SetLineListItem(std::string& line, const std::string& value, const std::string& key, int element);

// combined: the equation, bracing, flag and rupture pieces joined by blanks.
// def: the Def field, written when not 0.
std::string FormatMemberGroupLine(const std::string& label, const std::string& cont, int mType,
                                  const std::string& section, int mat, const std::string& redundant,
                                  const std::string& combined, int twoLX, const std::string& connection,
                                  const std::string& limit, const std::string& windWidth, const std::string& comment,
                                  int def = 0);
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
    bool redundant;        // section and material come from a redundant (10, 11, 12)
};
const std::vector<MemberTypeEntry>& MemberTypes();
// The entry of a code; any code not in the list reads as the first entry
// (the general primary member).
const MemberTypeEntry& MemberTypeOf(int code);
// The list position of a code (0 for a code not in the list).
std::size_t MemberTypeIndex(int code);
bool IsMemberTypeCode(int code);
