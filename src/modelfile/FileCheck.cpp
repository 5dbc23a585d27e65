#include "modelfile/FileCheck.h"

#include "modelfile/ModelFile.h"

#include "model/NumberText.h"
#include "model/ParallelJobs.h"
#include "model/RecordTokenizer.h"
#include "model/WrittenValues.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/OptionItems.h"
#include "modelfile/RecordItems.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

const char* const kStopText = "File check stopped - Too many errors detected";
const std::string kHeaderError = std::string("First line in file must be \"") + kModelFileHeader + "\"";
const char* const kUnexpectedLineError = "An unexpected error occured";
const char* const kUnknownLineType = "Unknown line type detected";
const char* const kInvalidDescriptor = "Invalid field descriptor - ";
const char* const kNulCharacter = "Invalid character (NUL) - the rest of the file is not read";

// A joint's X, Y, Z and D (feet) and R (a ratio) beyond this magnitude are
// refused: no tower reaches a million feet.
constexpr double kMaxCoordinate = kModelCoordinateBound;
// Loads (kips, foot-kips) beyond this magnitude are refused the same way:
// the analysis would fail on them and name a displaced joint, not the load.
// DRQ holds the loads it writes to the same bound.
constexpr double kMaxLoad = kModelLoadBound;
// A ladder's or platform's unit weight and a leg's heights (feet) likewise.
constexpr double kMaxUnitWeight = kModelUnitWeightBound;

// Messages of failures that are not ours (the system's wording) are cut like this.
constexpr std::size_t kMaxFailureText = 255;

// Thrown by AddError when the list grows past its limit; the line loop and Run
// record it like any other failure, which fixes how the list ends.
class FileCheckStop : public std::exception {
public:
    const char* what() const noexcept override { return kStopText; }
};

std::string FailureText(const char* what) { return std::string(what).substr(0, kMaxFailureText); }

// The integer that the C library's decimal text-to-integer conversion reads from
// the value, held at the ends of the 32-bit range.
int ReadInteger(const std::string& value)
{
    const long v = ParseLong(value, nullptr);
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

bool EqualsAny(const std::string& value, std::initializer_list<std::string_view> words)
{
    return std::find(words.begin(), words.end(), value) != words.end();
}

// The tests of one line: every failure is recorded against that line and its number.
class LineTests {
public:
    LineTests(CFileCheck& check, const std::string& line, int number) : check_(check), line_(line), number_(number) {}

    void Error(const std::string& message)
    {
        ++errors_;
        check_.AddError(message, line_, number_);
    }
    int Errors() const { return errors_; }
    // The place among the line's items of the item being tested.
    int item = 0;
    // A value of the line refused: the item at `place`, its list element (0: the whole value).
    void NoteRefused(int place, int element)
    {
        ++noted_;
        check_.NoteRefusedValue(place, element);
    }
    int Noted() const { return noted_; }
    // Only what a reader would take from a value is tested, not how it is written
    // (CFileCheck::TestValuesOnly).
    bool ValuesOnly() const { return check_.ValuesOnly(); }

    bool Integer(const std::string& value, const char* message)
    {
        if (ValuesOnly() || CFileCheck::IsValidField(value, 0)) return true;
        Error(message);
        return false;
    }
    // Integer, then the range test (only when the integer test passed).
    bool IntegerInRange(const std::string& value, int low, int high, const char* integerMessage,
        const char* rangeMessage)
    {
        if (!Integer(value, integerMessage)) return false;
        // An empty element reads as none.
        if (CFileCheck::IsInRange(value, low, high) || (ValuesOnly() && Trim(value).empty())) return true;
        Error(rangeMessage);
        return false;
    }
    // Integer, then membership of the value's integer in a set of allowed values.
    template <class Allowed>
    bool IntegerIn(const std::string& value, const Allowed& allowed, const char* integerMessage,
        const char* valueMessage)
    {
        if (!Integer(value, integerMessage)) return false;
        if (allowed(ReadInteger(value))) return true;
        Error(valueMessage);
        return false;
    }
    bool Number(const std::string& value, const char* message)
    {
        if (ValuesOnly() ? std::isfinite(ParseLeadingDouble(Trim(value))) : CFileCheck::IsValidField(value, 1))
            return true;
        Error(message);
        return false;
    }
    // A number, then a magnitude that a tower can have: a joint far beyond any
    // tower overflows distances and cell indexes downstream and gives "inf" in files.
    bool Coordinate(const std::string& value, const char* field, const char* message)
    {
        return Bounded(value, field, message, kMaxCoordinate);
    }
    bool Bounded(const std::string& value, const char* field, const char* message, double bound)
    {
        if (!Number(value, message)) return false;
        return Within(ParseLeadingDouble(Trim(value)), field, bound);
    }
    bool Within(double value, const char* field, double bound)
    {
        if (std::fabs(value) <= bound) return true;
        Error(Format("Invalid %s data - beyond %.0f, which no tower reaches", field, bound));
        return false;
    }
    // A number within the item's bound, its sign and zero as the item allows them.
    bool Magnitude(const std::string& value, const RecordItemDescription& item)
    {
        if (!Number(value, item.integerMessage)) return false;
        const double v = ParseLeadingDouble(Trim(value));
        if ((v < 0.0 && !item.allowNegative) || (v == 0.0 && !item.allowZero)) {
            Error(item.integerMessage);
            return false;
        }
        return Within(v, item.rangeMessage ? item.rangeMessage : item.keyword, item.bound);
    }
    bool NumberNotNegative(const std::string& value, const char* message)
    {
        if ((ValuesOnly() || CFileCheck::IsValidField(value, 1)) && CFileCheck::IsNonNegative(value)) return true;
        Error(message);
        return false;
    }
    // Only a negative number is rejected; text that is no number reads as 0.
    bool NotNegativeAlone(const std::string& value, const char* message)
    {
        if (CFileCheck::IsNonNegative(value)) return true;
        Error(message);
        return false;
    }
    bool Label(const std::string& value, int maxLength, const char* message)
    {
        if (ValuesOnly() || CFileCheck::IsValidField(value, maxLength == 12 ? 2 : 4)) return true;
        Error(message);
        return false;
    }
    bool OneOf(const std::string& value, bool ignoreCase, std::initializer_list<std::string_view> words,
        const char* message)
    {
        if (ValuesOnly() || EqualsAny(ignoreCase ? ToUpper(value) : value, words)) return true;
        Error(message);
        return false;
    }

    // A list of 0/1 flags (INC of the load records): empty elements pass, no limit.
    // A reader takes "1" as set and anything else as not: no value of it is out of reach.
    void FlagList(const std::string& value)
    {
        if (ValuesOnly()) return;
        StringList elements;
        SplitList(value, elements);
        for (const std::string& element : elements)
            if (!element.empty())
                IntegerInRange(element, 0, 1, "Invalid integer in Inc field", "Invalid Inc data - out of range");
    }

    // "a,b": the text before the first comma and everything after it, each a joint
    // number; the first failure ends the test.
    void JointPair(const std::string& value, const std::string& field)
    {
        const std::size_t comma = value.find(',');
        const std::string first = value.substr(0, comma);
        if (!IntegerInRange(first, 1, 65000, ("Invalid integer in " + field + " (joint 1) field").c_str(),
                ("Invalid " + field + " (joint 1) data - out of range").c_str()))
            return;
        if (comma == std::string::npos) return;
        IntegerInRange(value.substr(comma + 1), 1, 65000, ("Invalid integer in " + field + " (joint 2) field").c_str(),
            ("Invalid " + field + " (joint 2) data - out of range").c_str());
    }

    // Three release flags, one character each (read as the flags above).
    void ReleaseDigits(const std::string& value, const std::string& field)
    {
        if (ValuesOnly()) return;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string digit = i < value.size() ? value.substr(i, 1) : std::string();
            if (!IntegerInRange(digit, 0, 1, ("Invalid integer in " + field + " field").c_str(),
                    ("Invalid " + field + " data - out of range").c_str()))
                return;
        }
    }

private:
    CFileCheck& check_;
    const std::string& line_;
    int number_;
    int errors_ = 0;
    int noted_ = 0;
};

// The name a bounded item's message gives it.
const char* BoundName(const RecordItemDescription& item) { return item.rangeMessage ? item.rangeMessage : item.keyword; }

// One item's test of its value: the whole value, or its element of the list. A
// list tested after the line's other items is kept in `later` (by item).
void TestItem(LineTests& t, const RecordKindItems& kind, const RecordItemDescription& described, const std::string& v,
          std::vector<std::string>& later)
{
    const RecordItemDescription* item = &described;
    switch (item->check) {
    case ItemCheck::IntegerRange:
        t.IntegerInRange(v, item->low, item->high, item->integerMessage, item->rangeMessage);
        break;
    case ItemCheck::IntegerOf:
        t.IntegerIn(
            v,
            [item](int n) {
                // The integer's decimal text, made once, against each code's.
                char digits[16];
                const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
                const std::string_view text(digits, static_cast<std::size_t>(end - digits));
                return std::any_of(item->codes.begin(), item->codes.end(),
                                   [text](const char* code) { return text == code; });
            },
            item->integerMessage, item->rangeMessage);
        break;
    case ItemCheck::Digits: t.ReleaseDigits(v, item->keyword); break;
    case ItemCheck::Coordinate: t.Coordinate(v, BoundName(*item), item->integerMessage); break;
    case ItemCheck::Load: t.Bounded(v, BoundName(*item), item->integerMessage, kMaxLoad); break;
    case ItemCheck::Flags: t.FlagList(v); break;
    case ItemCheck::JointPair: t.JointPair(v, item->keyword); break;
    case ItemCheck::JointList: {
        const auto most = static_cast<std::size_t>(
            std::count_if(kind.items.begin(), kind.items.end(), [item](const RecordItemDescription& other) {
                return other.element > 0 && std::strcmp(other.keyword, item->keyword) == 0;
            }));
        StringList elements;
        SplitList(v, elements);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i >= most) {
                t.Error(Format("Invalid %s data - %d joints maximum", item->keyword, static_cast<int>(most)));
                continue;
            }
            // Both tests, whatever the first gave.
            if (!t.ValuesOnly() && !CFileCheck::IsValidField(elements[i], 0)) t.Error(item->integerMessage);
            if (!CFileCheck::IsInRange(elements[i], item->low, item->high) &&
                !(t.ValuesOnly() && Trim(elements[i]).empty()))
                t.Error(item->rangeMessage);
        }
        break;
    }
    case ItemCheck::Label: t.Label(v, item->maxChars, item->integerMessage); break;
    case ItemCheck::LineLabel: {
        if (t.ValuesOnly()) break;
        std::string label = v;
        if (!label.empty() && label.back() == ';') label.pop_back();
        if (label.find_first_of(";/") != std::string::npos) t.Error(item->integerMessage);
        else t.Label(label, item->maxChars, item->integerMessage);
        break;
    }
    case ItemCheck::Number: t.Number(v, item->integerMessage); break;
    case ItemCheck::Weight: t.Within(ParseLeadingDouble(v), BoundName(*item), kMaxUnitWeight); break;
    case ItemCheck::OneOf: {
        const std::string upper = ToUpper(v);
        bool known = false;
        for (const char* code : item->codes) known = known || KeywordNames(code, upper);
        if (!known) t.Error(item->integerMessage);
        break;
    }
    case ItemCheck::NotNegative: t.NumberNotNegative(v, item->integerMessage); break;
    case ItemCheck::JointsAfter: later[static_cast<std::size_t>(item - kind.items.data())] = v; break;
    case ItemCheck::JointTwo:
        if (v.find(',') == std::string::npos && !t.ValuesOnly()) t.Error(std::string("Invalid ") + item->keyword + " field");
        else t.JointPair(v, item->keyword);
        break;
    case ItemCheck::IntegerList: {
        if (t.ValuesOnly()) break; // integers as written; a reader takes the number each starts with
        StringList elements;
        SplitList(v, elements);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            if (n < item->low || elements[i].empty()) continue;
            if (n > item->high) {
                t.Error(item->rangeMessage);
                continue;
            }
            if (!CFileCheck::IsValidField(elements[i], 0)) {
                t.Error(item->integerMessage);
                break;
            }
        }
        break;
    }
    case ItemCheck::Bounded: t.Magnitude(v, *item); break;
    case ItemCheck::None: break;
    }
}

// The leg item with a test whose own line is of this kind (a leg block's line
// kind), null for none; made once from the fixed table.
const RecordItemDescription* TestedItemOfLegLine(const RecordKindItems& legs, int section)
{
    static const std::unordered_map<int, const RecordItemDescription*> byLine = [&legs] {
        std::unordered_map<int, const RecordItemDescription*> made;
        for (const RecordItemDescription& item : legs.items)
            if (item.lineKeyword && item.check != ItemCheck::None) made[LegBlockLineKind(item.lineKeyword)] = &item;
        return made;
    }();
    const auto found = byLine.find(section);
    return found == byLine.end() ? nullptr : found->second;
}

enum class Comments { PassOver, Report };

// The common walk of the validators: each item's keyword is upper-cased and
// handed to `test`, which returns false for a keyword it does not know. Comment
// items are passed over unless the kind reports them like any unknown keyword;
// with othersPass an unknown keyword passes too. An item whose test refused its
// value, and noted no more of it itself, is noted as refused whole.
template <class Test>
void ForEachItem(LineTests& tests, const std::string& line, Comments comments, bool upperValue, const Test& test,
                 bool othersPass = false)
{
    int place = 0;
    ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
        tests.item = place++;
        if (keyword == "/" && (comments == Comments::PassOver || othersPass)) return;
        const int errors = tests.Errors();
        const int noted = tests.Noted();
        if (!test(keyword, upperValue ? ToUpper(value) : value)) {
            if (!othersPass) tests.Error(kInvalidDescriptor + keyword);
            return;
        }
        if (tests.Errors() > errors && tests.Noted() == noted) tests.NoteRefused(tests.item, 0);
    });
}

// A described kind's items by their keyword in upper case, each keyword's items
// in item order.
using ItemsByKeyword = std::unordered_map<std::string, std::vector<const RecordItemDescription*>>;

// The items of every described kind by keyword, made once: the descriptions are
// fixed tables, so every check (on any thread) reads the same index.
const ItemsByKeyword& ItemsByUpperKeyword(const RecordKindItems& kind)
{
    static const std::unordered_map<const RecordKindItems*, ItemsByKeyword> index = [] {
        std::unordered_map<const RecordKindItems*, ItemsByKeyword> made;
        std::vector<const RecordKindItems*> kinds;
        for (const RecordKindItems& each : DescribedRecordKinds()) kinds.push_back(&each);
        for (const RecordKindItems& each : OptionRecordKinds()) kinds.push_back(&each);
        for (const RecordKindItems* kind : kinds) {
            const RecordKindItems& each = *kind;
            ItemsByKeyword& byKeyword = made[&each];
            for (const RecordItemDescription& item : each.items)
                if (item.lineItem) byKeyword[ToUpper(item.keyword)].push_back(&item);
            // A keyword's elements are tested in list order, whatever the order of their rows.
            for (auto& [keyword, items] : byKeyword)
                std::stable_sort(items.begin(), items.end(),
                                 [](const RecordItemDescription* a, const RecordItemDescription* b) {
                                     return a->element < b->element;
                                 });
        }
        return made;
    }();
    return index.at(&kind);
}

// Splits file text into lines: CR LF, LF and CR each end one line, so the lines
// are those the model file store reads, while blank lines stay as empty entries
// and every line keeps its physical number. The store's text ends at a NUL, so
// this text does too; the line that held it is returned in nulLine (1-based,
// 0 when there is none) so that the loss can be reported.
std::vector<std::string_view> SplitFileText(std::string_view text, int& nulLine)
{
    nulLine = 0;
    const std::size_t nul = text.find('\0');
    const bool cut = nul != std::string_view::npos;
    if (cut) text = text.substr(0, nul);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size() || cut) lines.emplace_back(text.substr(start));
    if (cut) nulLine = static_cast<int>(lines.size());
    return lines;
}

} // namespace

void CFileCheck::AddEntry(const std::string& entry)
{
    errorList_.push_back(entry);
    errorFlag_ = 1;
}

template <class Body>
void CFileCheck::Guarded(Body body)
{
    errorFlag_ = 0;
    try {
        body();
    } catch (const std::exception& e) {
        AddEntry("    Unexpected error - " + FailureText(e.what()));
    } catch (...) {
        AddEntry("    Unexpected error - unknown failure");
    }
}

void CFileCheck::Run()
{
    Guarded([this] {
        if (ReadFile() == 1) CheckLines();
    });
}

void CFileCheck::RunOnLines(const StringList& lines, int firstNumber)
{
    Guarded([&] {
        int number = firstNumber;
        for (const std::string& line : lines) {
            const std::string text = TrimRight(line);
            if (!text.empty() && !CheckGuarded(text, -1, number)) return;
            ++number;
        }
    });
}

void CFileCheck::RunOnLine(const std::string& line, int section, int number)
{
    Guarded([&] {
        const std::string text = TrimRight(line);
        if (!text.empty()) CheckGuarded(text, section, number);
    });
}

bool CFileCheck::CheckGuarded(const std::string& line, int section, int number)
{
    try {
        if (section < 0) CheckLine(line, number);
        else CheckLineOfKind(line, section, number);
    } catch (...) {
        // May throw the stop text again when the list is past its limit.
        AddError(kUnexpectedLineError, line, number);
        return false;
    }
    return true;
}

int CFileCheck::ReadFile()
{
    fileLines_.clear();
    std::error_code ignored;
    std::ifstream file;
    if (!std::filesystem::is_directory(path_, ignored)) file.open(path_, std::ios::binary);
    if (!file.is_open()) {
        AddEntry("Failed to open file.");
        return 0;
    }
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path_, sizeError);
    if (!sizeError && size >= kModelFileSizeLimit) {
        AddEntry("Failed to read file - unexpected file size.");
        return 0;
    }
    try {
        // The whole file at once: a line is one line however long it is.
        std::string text;
        if (!sizeError) text.reserve(static_cast<std::size_t>(size));
        char block[1 << 16];
        while (file.read(block, sizeof block) || file.gcount() > 0)
            text.append(block, static_cast<std::size_t>(file.gcount()));
        if (file.bad()) throw CQuarbError("Failed to read file " + path_);
        // The lines as views of the text: each becomes a string once, trimmed.
        const std::vector<std::string_view> lines = SplitFileText(text, nulLine_);
        fileLines_.reserve(lines.size());
        for (const std::string_view line : lines) {
            // The header is tested as written, before trimming, so the checker
            // and the model file store accept exactly the same first lines.
            if (fileLines_.empty() && !IsValidHeaderLine(std::string(line))) {
                AddEntry(kHeaderError);
                return 0;
            }
            fileLines_.push_back(TrimRight(line));
        }
    } catch (const std::exception& e) {
        AddEntry("Unexpected error - " + FailureText(e.what()));
        return 0;
    }
    return 1;
}

bool CFileCheck::CheckLineRange(const StringList& lines, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i < last; ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i) + 1;
        if (!line.empty() && !CheckGuarded(line, -1, number)) return false;
        // The model file store reads nothing after a NUL either: say so rather
        // than let the rest of the file vanish unnoticed.
        if (number == nulLine_) AddError(kNulCharacter, line, number);
    }
    return true;
}

void CFileCheck::CheckLines()
{
    // Every line is tested by itself, so runs of lines can be checked side by
    // side, each into a list of its own. A run's list joins the whole list in
    // line order while the whole list stays within its limit and no failure
    // ended the run's loop; from the first run that does not, the lines are
    // checked again one after another here, so the list ends exactly as a check
    // in one loop ends it.
    const std::size_t count = fileLines_.size();
    const std::size_t perRun = static_cast<std::size_t>(linesPerRun_);
    const int runs = static_cast<int>((count + perRun - 1) / perRun);
    const int threads = std::min(runs, threads_ > 0 ? threads_ : MachineThreads());
    if (threads <= 1) {
        CheckLineRange(fileLines_, 0, count);
        return;
    }
    struct Run {
        StringList entries;
        bool whole = false; // the run's loop reached its last line within its own limit
    };
    std::vector<Run> results(static_cast<std::size_t>(runs));
    std::size_t redoFrom = count;
    RunOrderedJobs(
        runs, threads,
        [&](int job, int) {
            Run& run = results[static_cast<std::size_t>(job)];
            CFileCheck part;
            part.nulLine_ = nulLine_;
            const std::size_t first = static_cast<std::size_t>(job) * perRun;
            try {
                run.whole = part.CheckLineRange(fileLines_, first, std::min(count, first + perRun));
            } catch (...) {
                run.whole = false; // past the run's own limit, or out of memory: checked again
            }
            run.entries.swap(part.errorList_);
        },
        [&](int job) {
            Run& run = results[static_cast<std::size_t>(job)];
            if (!run.whole || errorList_.size() + run.entries.size() > kMaxErrorEntries) {
                redoFrom = static_cast<std::size_t>(job) * perRun;
                return false;
            }
            for (const std::string& entry : run.entries) AddEntry(entry); // never past the limit
            return true;
        });
    if (redoFrom < count) CheckLineRange(fileLines_, redoFrom, count);
}

void CFileCheck::CheckLine(const std::string& line, int number)
{
    CheckLineOfKind(line, ClassifyLine(line), number);
}

void CFileCheck::CheckLineOfKind(const std::string& line, int section, int number)
{
    switch (section) {
    case kSectionOption:
        switch (ClassifyOptionLine(line)) {
        case kOptionGeneralInfo: CheckGeneralInfoLine(line, number); return;
        case kOptionLoadFactors: CheckLoadFactorsLine(line, number); return;
        case kOptionWindProfile: CheckWindProfileLine(line, number); return;
        case kOptionAdf: CheckAdfLine(line, number); return;
        case kOptionShape: CheckShapeLine(line, number); return;
        case kOptionBolt: CheckBoltLine(line, number); return;
        case kOptionAnalysis: CheckAnalysisLine(line, number); return;
        case kOptionRedundant: CheckRedundantLine(line, number); return;
        case kOptionProfile: return;
        default: AddError(kUnknownLineType, line, number); return;
        }
    case kSectionLoadCase: CheckLoadCaseLine(line, number); return;
    case kSectionMaterial: CheckMaterialLine(line, number); return;
    case kSectionSection: CheckSectionLine(line, number); return;
    case kSectionConfiguration: CheckConfigurationLine(line, number); return;
    case kSectionJoint: CheckJointLine(line, number); return;
    case kSectionWireAttachment: CheckWireAttachmentLine(line, number); return;
    case kSectionMember: CheckMemberLine(line, number); return;
    case kSectionPlate: CheckPlateLine(line, number); return;
    case kSectionMemberGroup: CheckMemberGroupLine(line, number); return;
    case kSectionWindArea: CheckWindAreaLine(line, number); return;
    case kSectionWindPanel: CheckWindPanelLine(line, number); return;
    case kSectionLadder: CheckLadderLine(line, number); return;
    case kSectionPlatform: CheckPlatformLine(line, number); return;
    case kSectionSupport: CheckSupportLine(line, number); return;
    case kSectionJointLoad: CheckJointLoadLine(line, number); return;
    case kSectionVStringLoad: CheckVStringLoadLine(line, number); return;
    case kSectionWireLoad: CheckWireLoadLine(line, number); return;
    default:
        break;
    }
    if (section == kSectionLeg || (section >= kSectionLegFirst && section <= kSectionLegLast)) {
        // A block line holds one item, its value all that follows "=": the leg
        // item table's test of that line's item (the label alone on its line,
        // "Leg = A" or "Leg = A;"; the four heights bounded, since a height beyond
        // any tower would fail only in the analysis, without naming the leg).
        const RecordKindItems& legs = *DescribedItemsOfSection(kSectionLeg);
        const RecordItemDescription* item = TestedItemOfLegLine(legs, section);
        if (!item) return;
        if (item->check == ItemCheck::LineLabel) {
            std::string keyword;
            std::string value;
            SplitKeyValue(line, keyword, value);
            if (!KeywordNames(item->lineKeyword, ToUpper(keyword))) return;
        }
        LineTests t(*this, line, number);
        std::vector<std::string> later(legs.items.size());
        TestItem(t, legs, *item, GetValueAfterEquals(line), later);
        if (t.Errors() > 0) t.NoteRefused(0, 0);
        return;
    }
    // Comments, bodies, outlines and the rest of the leg, component configuration
    // and insulator blocks have no syntax of their own to test.
    const bool acceptedUntested = section == kSectionComment || section == kSectionBody ||
                                  section == kSectionOutline ||
                                  (section >= kSectionLeg && section <= kSectionInsulatorLast);
    if (acceptedUntested) return;
    // Line 1 is the header, which has no kind of its own.
    if (number != 1) AddError(kUnknownLineType, line, number);
}

void CFileCheck::AddError(const std::string& message, const std::string& line, int number)
{
    AddEntry(Format("Line #%d - %s", number, message.c_str()));
    AddEntry("  >" + QuotedLine(line) + "<");
    if (errorList_.size() > kMaxErrorEntries) throw FileCheckStop();
}

bool CFileCheck::IsValidField(const std::string& value, int fieldType)
{
    const std::string text = Trim(value);
    switch (fieldType) {
    case 0: return IsInteger(text);
    case 1: return text.size() <= kMaxNumberLength && IsNumber(text);
    case 2: return !text.empty() && text.size() <= 12;
    case 4: return !text.empty() && text.size() <= 15;
    default: return true;
    }
}

bool CFileCheck::IsInRange(const std::string& value, int minimum, int maximum)
{
    const int v = ReadInteger(value);
    return minimum <= v && v <= maximum;
}

bool CFileCheck::IsNonNegative(const std::string& value)
{
    // Not-a-number is no length, area or factor: it fails like a negative value.
    return ParseLeadingDouble(value) >= 0.0;
}

// ---- option lines: their keywords, and their numbers by the option item tables ----

void CFileCheck::CheckOptionLine(int optionKind, const std::string& line, int number)
{
    CheckItemsOfLine(*OptionItemsOf(optionKind), line, number);
}

void CFileCheck::CheckGeneralInfoLine(const std::string& line, int number)
{
    CheckOptionLine(kOptionGeneralInfo, line, number);
}

void CFileCheck::CheckLoadFactorsLine(const std::string& line, int number)
{
    CheckOptionLine(kOptionLoadFactors, line, number);
}

void CFileCheck::CheckWindProfileLine(const std::string& line, int number)
{
    CheckOptionLine(kOptionWindProfile, line, number);
}

void CFileCheck::CheckAdfLine(const std::string& line, int number) { CheckOptionLine(kOptionAdf, line, number); }

void CFileCheck::CheckShapeLine(const std::string& line, int number) { CheckOptionLine(kOptionShape, line, number); }

void CFileCheck::CheckBoltLine(const std::string& line, int number) { CheckOptionLine(kOptionBolt, line, number); }

void CFileCheck::CheckAnalysisLine(const std::string& line, int number)
{
    CheckOptionLine(kOptionAnalysis, line, number);
}

void CFileCheck::CheckRedundantLine(const std::string& line, int number)
{
    CheckOptionLine(kOptionRedundant, line, number);
}

// ---- joint, member, plate and configuration lines ----

void CFileCheck::CheckJointLine(const std::string& line, int number) { CheckDescribedLine(kSectionJoint, line, number); }

void CFileCheck::CheckDescribedLine(int section, const std::string& line, int number)
{
    CheckItemsOfLine(*DescribedItemsOfSection(section), line, number);
}

// A described kind's line: each item by its description's test.
void CFileCheck::CheckItemsOfLine(const RecordKindItems& kind, const std::string& line, int number)
{
    const ItemsByKeyword& keywords = ItemsByUpperKeyword(kind);
    LineTests t(*this, line, number);
    // The lists tested after the line's other items (their last value), and the integer
    // each one's limit item gave.
    const bool hasLimits = std::any_of(kind.items.begin(), kind.items.end(),
                                       [](const RecordItemDescription& item) { return item.limitKeyword != nullptr; });
    const bool hasLater = std::any_of(kind.items.begin(), kind.items.end(), [](const RecordItemDescription& item) {
        return item.check == ItemCheck::JointsAfter;
    });
    // Only the kinds that have them keep lists for later and limits (a wind panel).
    std::vector<std::string> later(hasLater ? kind.items.size() : 0);
    std::vector<int> laterPlace(hasLater ? kind.items.size() : 0, 0);
    std::vector<int> limits(hasLimits ? kind.items.size() : 0, INT_MIN);
    StringList listElements;
    // Each test that refuses the value notes the item and element it refused.
    const auto test = [&](const RecordItemDescription* item, const std::string& v, int element) {
        const int errors = t.Errors();
        TestItem(t, kind, *item, v, later);
        if (item->check == ItemCheck::JointsAfter) laterPlace[static_cast<std::size_t>(item - kind.items.data())] = t.item;
        if (t.Errors() > errors) t.NoteRefused(t.item, element);
    };
    ForEachItem(t, line, kind.reportsComments ? Comments::Report : Comments::PassOver, kind.upperValues,
                [&](const std::string& key, const std::string& v) {
                    // The integer a later list's limit reads (the last one the line gives).
                    if (hasLimits)
                        for (std::size_t i = 0; i < kind.items.size(); ++i)
                            if (kind.items[i].limitKeyword && ToUpper(kind.items[i].limitKeyword) == key &&
                                IsValidField(v, 0))
                                limits[i] = ReadInteger(v);
                    // The kind's items of this keyword, in list order; the first of
                    // them that is a whole value or a first element is the one the
                    // keyword names.
                    const auto named = keywords.find(key);
                    if (named == keywords.end()) return false;
                    const RecordItemDescription* found = nullptr;
                    for (const RecordItemDescription* item : named->second)
                        if (item->element <= 1) {
                            found = item;
                            break;
                        }
                    if (!found || std::strcmp(found->keyword, "/") == 0) return false;
                    // The whole value by its item's test, each element of the list by its
                    // element item's (an empty or missing element passes). The list is
                    // split when the first element item asks for it.
                    bool split = false;
                    for (const RecordItemDescription* item : named->second) {
                        const auto at = static_cast<std::size_t>(item->element);
                        if (at == 0) {
                            test(item, v, 0);
                            continue;
                        }
                        // An element tested with its whole value needs no split.
                        if (item->check == ItemCheck::None) continue;
                        if (!split) {
                            SplitList(v, listElements);
                            split = true;
                        }
                        if (at <= listElements.size() && !listElements[at - 1].empty())
                            test(item, listElements[at - 1], item->element);
                    }
                    return true;
                },
                kind.othersPass);
    for (std::size_t i = 0; i < kind.items.size(); ++i) {
        const RecordItemDescription& item = kind.items[i];
        if (item.check != ItemCheck::JointsAfter || later[i].empty()) continue;
        std::size_t most = 0;
        if (item.limitKeyword && limits[i] == item.limitCode) most = static_cast<std::size_t>(item.limitMost);
        else
            for (const RecordItemDescription& other : kind.items)
                if (other.element > 0 && other.keyword == std::string(item.keyword)) ++most;
        StringList elements;
        SplitList(later[i], elements);
        const int errors = t.Errors();
        for (std::size_t e = 0; e < elements.size(); ++e) {
            // A reader passes over the joints past its places.
            if (e >= most) {
                if (!t.ValuesOnly())
                    t.Error(Format("Invalid %s data - %d joints maximum", item.keyword, static_cast<int>(most)));
            } else {
                t.IntegerInRange(elements[e], item.low, item.high, item.integerMessage, item.rangeMessage);
            }
        }
        if (t.Errors() > errors) t.NoteRefused(laterPlace[i], 0);
    }
}

void CFileCheck::CheckMemberLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionMember, line, number);
}

void CFileCheck::CheckPlateLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionPlate, line, number);
}

void CFileCheck::CheckConfigurationLine(const std::string& line, int number)
{
    const std::string label = Trim(line.substr(0, line.find('/')));
    if (label.size() > 54) AddError("Invalid label in Configuration field", line, number);
}

// ---- member group lines ----

void CFileCheck::CheckMemberGroupLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionMemberGroup, line, number);
}

// ---- load case, load, wire attachment and wind lines ----

void CFileCheck::CheckLoadCaseLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionLoadCase, line, number);
}

void CFileCheck::CheckJointLoadLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionJointLoad, line, number);
}

void CFileCheck::CheckWireAttachmentLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionWireAttachment, line, number);
}

void CFileCheck::CheckWireLoadLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionWireLoad, line, number);
}

void CFileCheck::CheckWindAreaLine(const std::string& line, int number)
{
    LineTests t(*this, line, number);
    ForEachItem(t, line, Comments::PassOver, false, [&](const std::string& key, const std::string& v) {
        if (key == "WIND AREA")
            t.IntegerInRange(v, 1, 65000, "Invalid integer in Wind Area field", "Invalid Wind Area data - out of range");
        else if (key == "AREA") t.NumberNotNegative(v, "Invalid value in Area field");
        else if (key == "TL" || key == "SYM") {
        } else return false;
        return true;
    });
}

void CFileCheck::CheckWindPanelLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionWindPanel, line, number);
}

// ---- support, ladder, platform and V-string load lines ----

void CFileCheck::CheckSupportLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionSupport, line, number);
}

void CFileCheck::CheckLadderLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionLadder, line, number);
}

void CFileCheck::CheckPlatformLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionPlatform, line, number);
}

void CFileCheck::CheckVStringLoadLine(const std::string& line, int number)
{
    CheckDescribedLine(kSectionVStringLoad, line, number);
}

// ---- section and material lines ----

void CFileCheck::CheckSectionLine(const std::string& line, int number)
{
    LineTests t(*this, line, number);
    ForEachItem(t, line, Comments::PassOver, false, [&](const std::string& key, const std::string& v) {
        if (key == "SECTION" || key == "DESCRIPTION" || key == "CODE") {
        } else if (key == "AREA") t.NotNegativeAlone(v, "Invalid value in Area field");
        else if (key == "X") t.NotNegativeAlone(v, "Invalid value in X field");
        else if (key == "Y") t.NotNegativeAlone(v, "Invalid value in Y field");
        else if (key == "IX") t.Number(v, "Invalid value in IX field");
        else if (key == "IY") t.Number(v, "Invalid value in Iy field");
        else if (key == "J") t.NotNegativeAlone(v, "Invalid value in J field");
        else if (key == "RX") t.Number(v, "Invalid value in RX field");
        else if (key == "RY") t.Number(v, "Invalid value in RY field");
        else if (key == "SX") t.Number(v, "Invalid value in SX field");
        else if (key == "SY") t.Number(v, "Invalid value in SY field");
        else if (key == "WW") t.NotNegativeAlone(v, "Invalid value in Windwidth field");
        else if (key == "LEG1") t.Number(v, "Invalid value in Leg1 field");
        else if (key == "LEG2") t.Number(v, "Invalid value in Leg2 field");
        else if (key == "TH") t.Number(v, "Invalid value in Th field");
        else if (key == "RZ") t.Number(v, "Invalid value in Rz field");
        else if (key == "BT") t.Number(v, "Invalid value in bt field");
        else if (key == "DEPTH") t.Number(v, "Invalid value in Depth field");
        else if (key == "BF") t.Number(v, "Invalid value in bf field");
        else if (key == "TF") t.Number(v, "Invalid value in tf field");
        else if (key == "TW") t.Number(v, "Invalid value in tw field");
        else if (key == "HEIGHT") t.Number(v, "Invalid value in Height field");
        else if (key == "WIDTH") t.Number(v, "Invalid value in Width field");
        else if (key == "RBS") t.Number(v, "Invalid value in RBS field");
        else return false;
        return true;
    });
}

void CFileCheck::CheckMaterialLine(const std::string& line, int number)
{
    LineTests t(*this, line, number);
    ForEachItem(t, line, Comments::Report, false, [&](const std::string& key, const std::string& v) {
        if (key == "MAT")
            t.IntegerInRange(v, 200, 65000, "Invalid integer in MRN field", "Invalid MRN data - out of range");
        else if (key == "DESCRIPTION") {
        } else if (key == "CODE") t.OneOf(v, true, {"EMS", "EMA", "EMW", "EMC"}, "Invalid value in Code field");
        else if (key == "E") t.NotNegativeAlone(v, "Invalid value in E field");
        else if (key == "G") t.NotNegativeAlone(v, "Invalid value in G field");
        else if (key == "THERM COEF") t.NotNegativeAlone(v, "Invalid value in Therm Coef field");
        else if (key == "DENSITY") t.NotNegativeAlone(v, "Invalid value in Density field");
        else if (key == "FY") t.NotNegativeAlone(v, "Invalid value in Fy field");
        else if (key == "FU") t.NotNegativeAlone(v, "Invalid value in Fu field");
        else return false;
        return true;
    });
}

// ---- lines in memory ----

StringList CheckModelFileLines(const StringList& lines, int firstNumber)
{
    CFileCheck check;
    check.RunOnLines(lines, firstNumber);
    return check.ErrorList();
}

StringList CheckModelFileLine(const std::string& line, int section, int number)
{
    CFileCheck check;
    check.RunOnLine(line, section, number);
    return check.ErrorList();
}

namespace {

int WrittenLineKind(const std::string& line)
{
    // A leg block's lines are known by their indent; a writer may give them without it.
    const std::string text = TrimLeft(line);
    const int kind = ClassifyLine("  " + text);
    return kind >= kSectionLegFirst && kind <= kSectionLegLast ? kind : ClassifyLine(text);
}

// The checker's messages for one line, without their line numbers.
StringList LineMessages(const std::string& line, int kind)
{
    StringList messages;
    const StringList errors = CheckModelFileLine(line, kind);
    const std::string prefix = "Line #2 - ";
    // The entries come in pairs: the message, then the quoted line.
    for (std::size_t i = 0; i < errors.size(); i += 2) {
        std::string message = errors[i];
        if (message.compare(0, prefix.size(), prefix) == 0) message.erase(0, prefix.size());
        messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace

std::string WrittenLineRefusal(const std::string& line, const std::string& replaced, int section)
{
    const int kind = section >= 0 ? section : WrittenLineKind(line);
    // Lines of no record kind (a title, a header) are no writer's record.
    if (kind == kSectionUnknown) return std::string();
    const StringList messages = LineMessages(line, kind);
    if (messages.empty()) return std::string();
    const StringList before = Trim(replaced).empty() ? StringList{} : LineMessages(replaced, kind);
    for (const std::string& message : messages) {
        // What the line held already (an item of a newer program) is not the edit's doing.
        if (std::find(before.begin(), before.end(), message) != before.end()) continue;
        return "The record cannot be written as it stands: " + message + ".\n\n" + Trim(line);
    }
    return std::string();
}

bool ReadableLine(const std::string& line, int section, std::string& readable)
{
    std::vector<CFileCheck::RefusedValue> refused;
    {
        CFileCheck check;
        check.NoteRefusedValues(&refused);
        check.TestValuesOnly(true);
        try {
            check.CheckLineOfKind(line, section, 2);
        } catch (...) {
            // A line the check cannot finish is read as it stands, as before.
            return false;
        }
    }
    if (refused.empty()) return false;
    if (section == kSectionLeg) {
        readable = "Leg = ";
        return true;
    }
    // A leg's sub-line holds its one value; a record whose first item, the one that
    // names it, is refused is no record at all.
    const bool named = std::any_of(refused.begin(), refused.end(),
                                   [](const CFileCheck::RefusedValue& r) { return r.item == 0 && r.element == 0; });
    if (named || (section >= kSectionLegFirst && section <= kSectionLegLast)) {
        readable.clear();
        return true;
    }
    std::string out;
    int place = 0;
    RecordItemCursor cursor(line);
    std::string_view item;
    std::vector<int> elements;
    while (cursor.Next(item)) {
        const int at = place++;
        bool whole = false;
        elements.clear();
        for (const CFileCheck::RefusedValue& each : refused) {
            if (each.item != at) continue;
            if (each.element == 0) whole = true;
            else elements.push_back(each.element);
        }
        if (whole) continue;
        std::string text(item);
        if (!elements.empty()) {
            std::string_view key;
            std::string_view value;
            SplitKeyValueView(item, key, value);
            StringList parts;
            SplitList(std::string(value), parts);
            for (int e : elements)
                if (e >= 1 && static_cast<std::size_t>(e) <= parts.size()) parts[static_cast<std::size_t>(e) - 1].clear();
            text = std::string(key) + " = ";
            for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "," : "") + parts[i];
        }
        if (!out.empty()) out += ' ';
        out += text + ";";
    }
    const std::string comment = GetLineComment(line);
    if (!comment.empty()) out += " /" + comment;
    readable = out;
    return true;
}

std::string OptionValueRefusal(int optionKind, const std::string& keyword, int element, const std::string& value)
{
    const RecordKindItems* kind = OptionItemsOf(optionKind);
    if (!kind) return std::string();
    const std::string upper = ToUpper(Trim(keyword));
    for (const RecordItemDescription& item : kind->items) {
        if (item.element != element || item.check == ItemCheck::None || !KeywordNames(item.keyword, upper)) continue;
        CFileCheck check;
        LineTests t(check, value, 2);
        std::vector<std::string> later(kind->items.size());
        TestItem(t, *kind, item, value, later);
        if (check.ErrorList().empty()) return std::string();
        std::string message = check.ErrorList().front();
        const std::string prefix = "Line #2 - ";
        if (message.compare(0, prefix.size(), prefix) == 0) message.erase(0, prefix.size());
        return message;
    }
    return std::string();
}
