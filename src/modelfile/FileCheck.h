#pragma once
// The input-file checker. When a model file is opened, the document has already
// read it into the model file store; CFileCheck then reads the same file from
// disk a second time and tests every line by itself against the syntax of its
// line kind, collecting every failure into an error list instead of stopping at
// the first. Each error is two entries: "Line #<n> - <message>" and the line
// quoted as "  ><line><". It tests the form of values only: no joint, section or
// load case is ever looked up, and neither the file nor the model is changed.
//
// One object serves one check: set the path, call Run, read ErrorFlag and
// ErrorList. The object has no shared state; any thread may use its own.
//
// The free functions at the end run the same tests on lines already in memory,
// for callers that produce lines themselves (record writers, sample towers).

#include "model/Common.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct RecordKindItems;

class CFileCheck {
public:
    CFileCheck() = default;
    explicit CFileCheck(std::string path) : path_(std::move(path)) {}

    void SetPath(const std::string& path) { path_ = path; }
    const std::string& Path() const { return path_; }

    // Clears the error flag, reads the file and checks its lines. Never throws:
    // whatever escapes is recorded as an entry of the error list.
    void Run();

    // Checks lines already in memory: line i of the list gets the number
    // firstNumber + i. No header test is made. Stops at the error limit exactly
    // as Run does, and never throws.
    void RunOnLines(const StringList& lines, int firstNumber);

    // Checks one line as line `number` by the validator of the given kind (a
    // Section code of the line kinds). Never throws.
    void RunOnLine(const std::string& line, int section, int number);

    // 1 once any entry has been added to the error list, else 0.
    int ErrorFlag() const { return errorFlag_; }
    const StringList& ErrorList() const { return errorList_; }
    // The lines as read, trimmed on the right; line n is FileLines()[n - 1].
    const StringList& FileLines() const { return fileLines_; }

    // More entries than this end the check (the 101st error).
    static constexpr std::size_t kMaxErrorEntries = 200;
    // Values of the number test may not be longer than this.
    static constexpr std::size_t kMaxNumberLength = 15;

    // The lines are checked in runs of `linesPerRun` on up to `threads` threads
    // (0: the machine's cores, at most 8). The error list is the same, entry for
    // entry, on any number of threads.
    void SetThreads(int threads, int linesPerRun = kLinesPerRun)
    {
        threads_ = threads;
        linesPerRun_ = linesPerRun > 0 ? linesPerRun : kLinesPerRun;
    }
    static constexpr int kLinesPerRun = 4096;

    int ReadFile();
    void CheckLines();
    void CheckLine(const std::string& line, int number);
    // Calls the validator of a line whose kind (a Section code) is already known.
    void CheckLineOfKind(const std::string& line, int section, int number);
    void AddError(const std::string& message, const std::string& line, int number);

    // Field types of IsValidField: 0 integer, 1 number, 2 label of 1 to 12
    // characters, 4 label of 1 to 15 characters; any other type passes.
    static bool IsValidField(const std::string& value, int fieldType);
    static bool IsInRange(const std::string& value, int minimum, int maximum);
    static bool IsNonNegative(const std::string& value);

    // An option line of the option kind (ClassifyOptionLine) by its item table.
    void CheckOptionLine(int optionKind, const std::string& line, int number);
    void CheckGeneralInfoLine(const std::string& line, int number);
    void CheckLoadFactorsLine(const std::string& line, int number);
    void CheckWindProfileLine(const std::string& line, int number);
    void CheckAdfLine(const std::string& line, int number);
    void CheckShapeLine(const std::string& line, int number);
    void CheckBoltLine(const std::string& line, int number);
    void CheckAnalysisLine(const std::string& line, int number);
    void CheckRedundantLine(const std::string& line, int number);
    void CheckLoadCaseLine(const std::string& line, int number);
    void CheckMaterialLine(const std::string& line, int number);
    void CheckSectionLine(const std::string& line, int number);
    void CheckConfigurationLine(const std::string& line, int number);
    void CheckJointLine(const std::string& line, int number);
    void CheckDescribedLine(int section, const std::string& line, int number);
    // Each item of the line by its row's test in the kind's item table.
    void CheckItemsOfLine(const RecordKindItems& kind, const std::string& line, int number);
    void CheckWireAttachmentLine(const std::string& line, int number);
    void CheckMemberLine(const std::string& line, int number);
    void CheckPlateLine(const std::string& line, int number);
    void CheckMemberGroupLine(const std::string& line, int number);
    void CheckWindAreaLine(const std::string& line, int number);
    void CheckWindPanelLine(const std::string& line, int number);
    void CheckLadderLine(const std::string& line, int number);
    void CheckPlatformLine(const std::string& line, int number);
    void CheckSupportLine(const std::string& line, int number);
    void CheckJointLoadLine(const std::string& line, int number);
    void CheckVStringLoadLine(const std::string& line, int number);
    void CheckWireLoadLine(const std::string& line, int number);

    // A value a test refused: the item's place among the line's items (from 0) and
    // its list element (0: the whole value). Noted only while a list is set.
    struct RefusedValue {
        int item = 0;
        int element = 0;
    };
    void NoteRefusedValues(std::vector<RefusedValue>* into) { refused_ = into; }
    // With set, the tests look only at what a reader takes from a value (the number
    // or integer it starts with, in range, finite, within its bound, not negative
    // where it cannot be), not at how it is written (its length, a number's form,
    // labels, codes, flags, list lengths).
    void TestValuesOnly(bool set) { valuesOnly_ = set; }
    bool ValuesOnly() const { return valuesOnly_; }
    void NoteRefusedValue(int item, int element)
    {
        if (refused_) refused_->push_back({item, element});
    }

private:
    template <class Body>
    void Guarded(Body body);
    // Checks one line (by its own kind when section < 0); false when a failure
    // ended the check of that line and so the line loop.
    bool CheckGuarded(const std::string& line, int section, int number);
    // Checks fileLines_[first, last) (numbers first + 1 ...) into this object's
    // list; false when a failure ended the line loop.
    bool CheckLineRange(const StringList& lines, std::size_t first, std::size_t last);
    void AddEntry(const std::string& entry);

    std::string path_;
    StringList fileLines_;
    // The file line that held a NUL byte, where the text ends; 0 when none did.
    int nulLine_ = 0;
    StringList errorList_;
    int errorFlag_ = 0;
    int threads_ = 0;
    int linesPerRun_ = kLinesPerRun;
    std::vector<RefusedValue>* refused_ = nullptr;
    bool valuesOnly_ = false;
};

// The error list of lines in memory, line i numbered firstNumber + i (2 by
// default: the lines of a file after its header). Empty when every line passes.
StringList CheckModelFileLines(const StringList& lines, int firstNumber = 2);
// The error list of one line, tested by the validator of the given kind (a
// Section code of the line kinds) as line `number`.
StringList CheckModelFileLine(const std::string& line, int section, int number = 2);
// "" when a line a writer made passes the checker's test of its kind (by its own
// kind when section < 0), apart from failures the line it replaces had already;
// else the message that refuses it: the checker's own message and the line, so
// that an edit is refused before it is written. A line of no kind (ClassifyLine
// gives kSectionUnknown) passes: it is no record.
std::string WrittenLineRefusal(const std::string& line, const std::string& replaced = std::string(), int section = -1);

// The model reads no value the input check refuses: a value out of its range, not
// finite, beyond its bound or negative where it cannot be, as a reader would take
// it (the check's tests of what a reader takes, CFileCheck::TestValuesOnly: a
// number longer than 15 characters, or a label, code or flag written otherwise
// than the check asks, is read as before). False when the check refuses no value
// of the line (of that Section code), which the model then reads as it
// stands; else `readable` is the line the model reads in its place: the items and
// list elements whose values are refused left out (a list's element left empty),
// the other items and the trailing comment as they stand, so that the model reads
// what it reads of a line without them. "" when nothing of the line is read: a
// record whose first item (the label or joints that name it) is refused, a leg
// block's sub-line (its one value refused). A leg's head line gives "Leg = " (the
// block still opens, without the refused label). A keyword the check does not
// know is no value of its and stays.
bool ReadableLine(const std::string& line, int section, std::string& readable);

// "" when a value passes the input check's test of an option item (the option kind
// of ClassifyOptionLine, the item's keyword in any case, its list element, 0 for the
// whole value); else the check's message. An item the kind does not test passes.
std::string OptionValueRefusal(int optionKind, const std::string& keyword, int element, const std::string& value);
