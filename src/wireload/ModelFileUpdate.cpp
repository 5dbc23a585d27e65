/*
 * Replaces the load records in a tower model held as a list of text lines. UpdateModelFile drives
 * the rest: it reads and recognises the file, counts what will be lost, strips the old records,
 * places the new ones at anchor lines and writes the result. The edits are made on the list in
 * memory, so a refusal before the write needs no undo. The order matters: losses are counted
 * before the old lines go, suspension loads are merged before they are placed, and the lines are
 * checked after merging, so that summed forces are the ones tested.
 */
#include "wireload/ModelFileUpdate.h"

#include "model/ModelHeader.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/WrittenValues.h"
#include "model/Services.h"
#include "model/TextFiles.h"
#include "wireload/WireCalculations.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <unordered_set>
#include <sys/stat.h>

namespace fs = std::filesystem;

void RemoveLinesStartingWith(StringList& lines, const std::string& prefix)
{
    std::erase_if(lines, [&](const std::string& line) { return StartsWithNoCase(line, prefix); });
}

bool InsertLoadCaseLines(const StringList& newLines, StringList& lines)
{
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (StartsWithNoCase(*it, "Section =") || StartsWithNoCase(*it, "Configuration") ||
            StartsWithNoCase(*it, "Body")) {
            lines.insert(it, newLines.begin(), newLines.end());
            return true;
        }
    }
    return false;
}

bool InsertWireLoadLines(const StringList& newLines, StringList& lines)
{
    // The first Configuration or Body line arms the search and is itself no place to insert,
    // because the armed test comes before the arming. With Wind Panel, Configuration, Wind Panel,
    // Body, the first Wind Panel is passed over, Configuration arms, and the lines go before the
    // second Wind Panel.
    bool armed = false;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        const bool bodyOrConfiguration = StartsWithNoCase(*it, "Configuration") || StartsWithNoCase(*it, "Body");
        if (!bodyOrConfiguration && !StartsWithNoCase(*it, "Wind Panel =")) continue;
        if (armed) {
            lines.insert(it, newLines.begin(), newLines.end());
            return true;
        }
        if (bodyOrConfiguration) armed = true;
    }
    return false;
}

std::string GetModelLineValue(const std::string& key, const std::string& line)
{
    std::string text = line;
    const std::size_t slash = text.rfind('/');
    // The cut takes the character in front of the slash too: "FX = 1; / note" ends as "FX = 1;". A
    // slash at index 0 has no such character, and slash - 1 would wrap to a huge position at which
    // erase throws.
    if (slash != std::string::npos) text.erase(slash == 0 ? 0 : slash - 1);
    const std::string wanted = ToUpper(key);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        if (!Trim(item).empty()) {
            const std::size_t equals = item.find('=');
            const std::string itemKey = Trim(item.substr(0, equals));
            // The first item with the key decides; later ones with the same key are not reached.
            // An item without '=' gives an empty value; without that test equals + 1 would wrap to
            // 0 and the key itself would come back as the value.
            if (ToUpper(itemKey) == wanted)
                return equals == std::string::npos ? std::string() : Trim(item.substr(equals + 1));
        }
        start = end + 1;
    }
    return std::string();
}

void MergeConductorWireLoads(StringList& lines)
{
    // A merged pair leaves an empty line at i + 1, which the next round passes because it has no
    // Attach value. So a line takes part in one merge at most: of three matching neighbours the
    // first two become one and the third stays.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string& first = lines[i];
        std::string& second = lines[i + 1];
        const std::string attach = GetModelLineValue("Attach", first);
        if (attach.empty() || attach[0] != 'C') continue;
        if (GetModelLineValue("Attach", second) != attach) continue;
        const std::string name = GetModelLineValue("Wire Load", first);
        if (GetModelLineValue("Wire Load", second) != name) continue;
        std::string merged = Format("Wire Load = %s; Attach = %s;", name.c_str(), attach.c_str());
        // Sums that three decimals would show as zero are left out: FX 1.250 and -1.250 give no FX
        // item, while 1.250 and 0.500 give "FX = 1.750;". The merged line stays even when no force
        // is left in it.
        for (const char* key : {"FX", "FY", "FZ"}) {
            const double sum =
                ParseLeadingDouble(GetModelLineValue(key, first)) + ParseLeadingDouble(GetModelLineValue(key, second));
            if (std::fabs(sum) > 0.0005) merged += Format(" %s = %0.3f;", key, sum);
        }
        first = merged;
        second.clear();
    }
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
}

namespace {

// Label, Number and Load values are tested, while Word accepts whatever stands there. Load is a
// Number that must also lie within kModelLoadBound.
enum class ItemKind { Label, Number, Load, Word };
struct ItemRule {
    // Has to be in upper case, because the key read from the line is upper-cased before the
    // comparison.
    const char* Key;
    ItemKind Kind;
    std::size_t MaxLength; // labels only
};

// The first item of the line that the model's reader would refuse, as a reason.
std::string FindRefusedItem(const std::string& line, std::initializer_list<ItemRule> rules)
{
    StringList items;
    SplitRecord(line, items);
    // The items present are tested, not whether some are absent: a wire-load line without FY
    // passes, which CreateWireLoadLines relies on when it leaves out small forces.
    for (const std::string& item : items) {
        std::string key;
        std::string value;
        SplitKeyValue(item, key, value);
        key = ToUpper(key);
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const ItemRule& r) { return key == r.Key; });
        if (rule == rules.end()) return Format("'%s' is no field of the record", item.c_str());
        if (rule->Kind == ItemKind::Label && !IsRecordLabel(value, rule->MaxLength))
            return Format("the %s label '%s' is empty, longer than %zu characters or holds ';', '/' or a control "
                          "character",
                          key.c_str(), value.c_str(), rule->MaxLength);
        const bool number = rule->Kind == ItemKind::Number || rule->Kind == ItemKind::Load;
        if (number && !IsWrittenNumber(value))
            return Format("the %s value is no finite number of at most %zu characters", key.c_str(),
                          kMaxWrittenNumberLength);
        if (rule->Kind == ItemKind::Load && std::fabs(ParseLeadingDecimal(value)) > kModelLoadBound)
            return Format("the %s value is beyond %.0f kips, which no tower reaches", key.c_str(), kModelLoadBound);
    }
    return std::string();
}

} // namespace

std::string FindRefusedLoadLine(const StringList& loadCaseLines, const StringList& wireLoadLines)
{
    auto refused = [](const std::string& line, const std::string& reason) {
        return Format("The line \"%.200s\" cannot go into the model: %s.", line.c_str(), reason.c_str());
    };
    std::unordered_set<std::string> names;
    for (const std::string& line : loadCaseLines) {
        std::string reason = StartsWithNoCase(line, "Load Case = ") ? std::string() : "it is no Load Case record";
        if (reason.empty())
            reason = FindRefusedItem(line, {{"LOAD CASE", ItemKind::Label, 15}, {"ANGLE", ItemKind::Number, 0},
                                            {"VEL", ItemKind::Number, 0}, {"TYPE", ItemKind::Word, 0}});
        // insert reports false for a name already in the set. Names are compared exactly as
        // written, so letter case counts. Wire-load lines get no such test, since one load case
        // can load several attachments.
        if (reason.empty() && !names.insert(GetModelLineValue("Load Case", line)).second)
            reason = "the load case is named twice";
        if (!reason.empty()) return refused(line, reason);
    }
    for (const std::string& line : wireLoadLines) {
        std::string reason = StartsWithNoCase(line, "Wire Load = ") ? std::string() : "it is no Wire Load record";
        if (reason.empty())
            reason = FindRefusedItem(line, {{"WIRE LOAD", ItemKind::Label, 15}, {"ATTACH", ItemKind::Label, 12},
                                            {"FX", ItemKind::Load, 0}, {"FY", ItemKind::Load, 0},
                                            {"FZ", ItemKind::Load, 0}});
        if (!reason.empty()) return refused(line, reason);
    }
    return std::string();
}

RemovedModelLoads FindRemovedModelLoads(const StringList& modelLines, const StringList& loadCaseLines)
{
    // The names that the new lines bring back. With A, B and B in the model and A written again,
    // LoadCases gets B once, through the named set; wire loads are counted line by line, whether
    // or not their case returns.
    std::unordered_set<std::string> written;
    for (const std::string& line : loadCaseLines) written.insert(GetModelLineValue("Load Case", line));
    RemovedModelLoads removed;
    std::unordered_set<std::string> named;
    for (const std::string& line : modelLines) {
        if (StartsWithNoCase(line, "Load Case = ")) {
            const std::string name = GetModelLineValue("Load Case", line);
            if (!written.count(name) && named.insert(name).second) removed.LoadCases.push_back(name);
        } else if (StartsWithNoCase(line, "Wire Load = ")) {
            ++removed.WireLoads;
            if (!written.count(GetModelLineValue("Wire Load", line))) ++removed.WireLoadsOfRemovedCases;
        } else if (StartsWithNoCase(line, "Joint Load = ")) {
            ++removed.JointLoads;
        } else if (StartsWithNoCase(line, "VString Load = ")) {
            ++removed.VStringLoads;
        }
    }
    return removed;
}

StringList DescribeRemovedModelLoads(const RemovedModelLoads& removed)
{
    StringList lines;
    constexpr std::size_t kNamesPerLine = 10;
    // Ten names go on a line: 23 removed cases give three lines with 10, 10 and 3 names. The first
    // carries the heading and the total, the others are indented by two blanks.
    for (std::size_t i = 0; i < removed.LoadCases.size(); i += kNamesPerLine) {
        std::string names;
        for (std::size_t k = i; k < std::min(i + kNamesPerLine, removed.LoadCases.size()); ++k)
            names += (names.empty() ? "" : ", ") + (removed.LoadCases[k].empty() ? "(no name)" : removed.LoadCases[k]);
        lines.push_back(i == 0 ? Format("Load cases removed that this run did not write (%zu): %s",
                                        removed.LoadCases.size(), names.c_str())
                               : "  " + names);
    }
    const auto count = [](int n, const char* one, const char* many) {
        return Format("%d %s", n, n == 1 ? one : many);
    };
    StringList kinds;
    if (removed.WireLoads > 0) {
        std::string wires = count(removed.WireLoads, "wire load", "wire loads");
        if (removed.WireLoadsOfRemovedCases > 0 && removed.WireLoadsOfRemovedCases < removed.WireLoads)
            wires += Format(" (%d of the load cases removed)", removed.WireLoadsOfRemovedCases);
        kinds.push_back(wires);
    }
    if (removed.JointLoads > 0) kinds.push_back(count(removed.JointLoads, "joint load", "joint loads"));
    if (removed.VStringLoads > 0) kinds.push_back(count(removed.VStringLoads, "V-string load", "V-string loads"));
    if (!kinds.empty()) {
        std::string text;
        for (const std::string& kind : kinds) text += (text.empty() ? "" : ", ") + kind;
        lines.push_back("Earlier loads removed from the model: " + text);
    }
    return lines;
}

bool UpdateModelFile(const std::string& path, const StringList& loadCaseLines, StringList& wireLoadLines,
                     const StructureDefinitionStruct& definition, RemovedModelLoads* removed)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        ShowMessage("The model file %s was not found. Nothing was written.", path.c_str());
        return false;
    }
    StringList lines;
    try {
        ReadTextFile(path, lines);
    } catch (const CQuarbError&) {
        ShowMessage("The model file %s could not be read. Nothing was written.", path.c_str());
        return false;
    }
    if (lines.empty() || !IsValidHeaderLine(lines.front())) {
        ShowMessage("The file %s is not a QUARB model file. Nothing was written.", path.c_str());
        return false;
    }

    // Taken while the old records are still in lines, and handed to the caller after a successful
    // write, so that a refusal leaves *removed untouched.
    const RemovedModelLoads lost = FindRemovedModelLoads(lines, loadCaseLines);
    // These prefixes, blanks included, are the ones by which FindRemovedModelLoads counts. The two
    // places have to stay alike, or the report would not match what is stripped.
    for (const char* prefix : {"Load Case = ", "Joint Load = ", "VString Load = ", "Wire Load = "})
        RemoveLinesStartingWith(lines, prefix);
    if (!loadCaseLines.empty() && !InsertLoadCaseLines(loadCaseLines, lines)) {
        ShowMessage("The model file %s has no Section, Configuration or Body line to place the load cases before. "
                    "Nothing was written.",
                    path.c_str());
        return false;
    }
    const int configuration = ClassifyConfiguration(definition.Type);
    // Changes the caller's list, and the change stays even when a later step refuses the file.
    // Dead-end structures keep separate lines for the two sides of an attachment.
    if (configuration == kLightSuspension || configuration == kMediumSuspension || configuration == kHeavySuspension)
        MergeConductorWireLoads(wireLoadLines);
    if (!wireLoadLines.empty() && !InsertWireLoadLines(wireLoadLines, lines)) {
        ShowMessage("The model file %s has no Wind Panel, Configuration or Body line after its first Configuration or "
                    "Body line to place the wire loads before. Nothing was written.",
                    path.c_str());
        return false;
    }

    // Nothing of a run goes in when the model would refuse any of its lines.
    if (const std::string reason = FindRefusedLoadLine(loadCaseLines, wireLoadLines); !reason.empty()) {
        ShowMessage("Error - %s The model file %s was not changed.", reason.c_str(), path.c_str());
        return false;
    }

    // Read before the write, because the rename puts a new file in place of this one and its mode
    // would be lost. If stat fails, the permission question and the restoring of the mode are both
    // skipped.
    struct stat status {};
    const bool haveStatus = ::stat(path.c_str(), &status) == 0;
    if (haveStatus && (status.st_mode & S_IWUSR) == 0) {
        const std::string question =
            Format("The file %s does not have write permission. The file permissions must be changed to read - "
                   "write. Do you wish to continue?\n",
                   path.c_str());
        if (AskMessage(question, MessageButtons::YesNo, MessageIcon::Question) != MessageResult::Yes) return false;
        if (::chmod(path.c_str(), status.st_mode | S_IWUSR) != 0) {
            ShowMessage("Write permission change failed. The file %s could not be opened.", path.c_str());
            return false;
        }
        // Keeps the saved mode in step with the chmod, since the same value is put on the renamed
        // file after the write; otherwise the file would turn read-only again.
        status.st_mode |= S_IWUSR;
    }

    try {
        WriteTextFile(path, lines);
    } catch (const CQuarbError& e) {
        ShowMessage("Writing file failed. The file %s could not be modified. %s", path.c_str(), e.what());
        return false;
    }
    // The renamed file keeps the permissions the model had.
    if (haveStatus) fs::permissions(path, static_cast<fs::perms>(status.st_mode & 07777), ec);
    if (removed) *removed = lost;
    return true;
}
