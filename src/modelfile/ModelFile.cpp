#include "modelfile/ModelFile.h"

#include "model/Body.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/NumberText.h"
#include "model/ParallelJobs.h"
#include "model/RecordPool.h"
#include "model/SafeFile.h"
#include "model/Services.h"
#include "modelfile/FileCheck.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>
#include <string_view>

namespace {

std::string LowerExtension(const std::string& path)
{
    const std::filesystem::path p(path);
    return ToLower(p.extension().string());
}

// Lines that a save drops but the reader met, listed in one warning.
void WarnUnkeptLines(const std::string& path, const std::vector<UnkeptLine>& unkept)
{
    if (unkept.empty()) return;
    std::string text = Format("The file %s holds %d line(s) that QUARB does not keep "
                              "(unrecognised, CONFIGURATION, OUTLINE or WIND AREA lines, or a BODY "
                              "line without a body name). They are not part of the model and will "
                              "not be written when the file is saved:",
                              path.c_str(), static_cast<int>(unkept.size()));
    const std::size_t shown = std::min<std::size_t>(unkept.size(), 20);
    for (std::size_t i = 0; i < shown; ++i)
        text += Format("\nLine %d: %s", unkept[i].LineNumber, QuotedLine(unkept[i].Text).c_str());
    if (unkept.size() > shown) text += Format("\n... and %d more.", static_cast<int>(unkept.size() - shown));
    for (const UnkeptLine& line : unkept)
        LogMessage("CModelFile - line %d not kept: %s", line.LineNumber, line.Text.c_str());
    AskMessage(text, MessageButtons::Ok, MessageIcon::Warning);
}

} // namespace

std::string QuotedLine(const std::string& line)
{
    constexpr std::size_t kQuotedLength = 1024;
    if (line.size() <= kQuotedLength) return line;
    return line.substr(0, kQuotedLength) + "...";
}

// ---------------------------------------------------------------- CBodyData

SharedLineList* CBodyData::List(int section)
{
    for (int i = 0; i < kListCount; ++i)
        if (kListSections[i] == section) return &Lists[i];
    return nullptr;
}

const SharedLineList* CBodyData::List(int section) const
{
    return const_cast<CBodyData*>(this)->List(section);
}

// ---------------------------------------------------------------- text

namespace {

// The lines of a model text as views of it, the way SplitModelText cuts them.
void SplitModelTextViews(std::string_view text, std::vector<std::string_view>& lines, std::vector<int>* lineNumbers)
{
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    // Room for a line per LF at once (a file with lone CRs grows the lists).
    const char* const data = text.data();
    const std::size_t size = text.size();
    const auto find = [data](char c, std::size_t from, std::size_t to) {
        const void* found = from < to ? std::memchr(data + from, c, to - from) : nullptr;
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : to;
    };
    std::size_t feeds = 1;
    for (std::size_t at = find('\n', 0, size); at < size; at = find('\n', at + 1, size)) ++feeds;
    lines.reserve(lines.size() + feeds);
    if (lineNumbers) lineNumbers->reserve(lineNumbers->size() + feeds);
    std::size_t pos = 0;
    int number = 1;
    // The next LF at or after pos (size when there is none): found again only
    // once passed, so a file of lone CRs is not searched to its end per line.
    std::size_t feed = 0;
    bool feedKnown = false;
    while (pos < size) {
        // The line ends at its first CR or LF, both found by the C library's
        // block search.
        if (!feedKnown || feed < pos) {
            feed = find('\n', pos, size);
            feedKnown = true;
        }
        const std::size_t end = find('\r', pos, feed);
        lines.emplace_back(text.substr(pos, end - pos));
        if (lineNumbers) lineNumbers->push_back(number);
        // CR LF, a lone CR and a lone LF each end one line of the file.
        pos = end;
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) {
            pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
            ++number;
        }
    }
}

// A line as the model's readers take it: copied into one reused string (no
// allocation once it holds the longest line).
const std::string& LineText(const SharedLine& line, std::string& buffer)
{
    buffer.assign(line.view());
    return buffer;
}

// A file's lines are read ahead in runs of this many, each run on one of the
// threads. A file of fewer runs than the least below is read on the calling
// thread alone: starting the threads would cost more than they save
// (bench_model_text BM_ReadModelText, a file of 6,000 lines).
constexpr std::size_t kLinesPerReadAheadRun = 1024;
constexpr std::size_t kLeastReadAheadRuns = 7;

// Finds the kinds of lines [first, last) (ClassifyLine) into sections; a
// line whose kind could not be found (out of memory) keeps -1.
void FindLineKinds(const std::vector<SharedLine>& lines, std::size_t first, std::size_t last,
                   std::vector<int>& sections) noexcept
{
    try {
        std::string buffer;
        for (std::size_t i = first; i < last; ++i) sections[i] = ClassifyLine(LineText(lines[i], buffer));
    } catch (...) {
        // The lines left at -1 find their kinds in their turn.
    }
}

// The joint and member records of a run of lines read ahead, in line order,
// made as the lines' own turn would make them but with body number 0
// (CModelData::ParseLine sets it). A run that could not be read ahead (out of
// memory) is not `read`: its lines are read in their turn.
struct ReadAheadRun {
    std::vector<std::unique_ptr<CJoint>> joints;
    std::vector<std::unique_ptr<CMember>> members;
    // The lines whose values the input check refuses, in line order: (line, the
    // line the model reads in its place). Their joints and members are not read ahead.
    std::vector<std::pair<std::size_t, std::string>> readable;
    bool read = false;
};

void ReadRunAhead(const std::vector<SharedLine>& lines, const std::vector<int>& sections, std::size_t first,
                  std::size_t last, ReadAheadRun& run) noexcept
{
    try {
        std::size_t joints = 0;
        std::size_t members = 0;
        for (std::size_t i = first; i < last; ++i) {
            joints += sections[i] == kSectionJoint ? 1 : 0;
            members += sections[i] == kSectionMember ? 1 : 0;
        }
        // The run's records take their slots under one lock per kind.
        const ReservedRecordSlots<CJoint> jointSlots(joints);
        const ReservedRecordSlots<CMember> memberSlots(members);
        run.joints.reserve(joints);
        run.members.reserve(members);
        std::string buffer;
        std::string readable;
        for (std::size_t i = first; i < last; ++i) {
            const std::string& text = LineText(lines[i], buffer);
            const bool refused = sections[i] >= 0 && ReadableLine(text, sections[i], readable);
            if (refused) run.readable.emplace_back(i, readable);
            if (sections[i] == kSectionJoint)
                run.joints.push_back(refused ? nullptr : ParseJointLine(text, 0, &lines[i]));
            else if (sections[i] == kSectionMember)
                run.members.push_back(refused ? nullptr : ParseMemberLine(text, 0, &lines[i]));
        }
        run.read = true;
    } catch (...) {
        run = ReadAheadRun{};
    }
}

// Reads one line into the model as the dispatcher reads it, but for the values
// the input check refuses (ReadableLine): the model reads the line without them
// and lists it (CModelData::RefusedValueLines, which the checker names), while
// the store files the line as it stands. A line of a block whose lines were all
// tested before is not tested again (`tested`). Returns the line's kind.
template <class Tested>
int ReadIntoModel(CModelData& model, const std::string& line, const SharedLine* shared, CModelData::ReadAhead ahead,
                  Tested& tested)
{
    if (ahead.section < 0) ahead.section = ClassifyLine(line);
    const bool piece = shared && shared->BlockId();
    if (piece && !ahead.checked) ahead.checked = tested.Passed(*shared);
    std::string found;
    const std::string* readable = ahead.readable;
    if (!ahead.checked && ReadableLine(line, ahead.section, found)) readable = &found;
    if (piece) tested.Note(*shared, !readable);
    if (!readable) return model.ParseLine(line, shared, std::move(ahead));
    model.RefusedValueLines.push_back(line);
    const int section = ahead.section;
    ahead.joint.reset();
    ahead.member.reset();
    ahead.readable = nullptr;
    // Its records keep the line as it stands as their source line (by which the
    // editors find them). A record whose label is refused, or a leg sub-line whose
    // one value is, is not read at all.
    ahead.source = &line;
    if (!readable->empty()) model.ParseLine(*readable, nullptr, std::move(ahead));
    return section;
}

// The lines of text (views of it) as lines that share its block.
std::vector<SharedLine> PiecesOf(const SharedLine& text, const std::vector<std::string_view>& views)
{
    std::vector<SharedLine> pieces;
    pieces.reserve(views.size());
    for (std::string_view view : views) pieces.push_back(text.Piece(view));
    return pieces;
}

// The lines copied together into one block, each a piece of it.
std::vector<SharedLine> SharedCopyOf(const StringList& lines)
{
    std::size_t total = 0;
    for (const std::string& line : lines) total += line.size();
    const SharedLine block = SharedLine::Filled(total, [&lines](char* to) {
        std::size_t at = 0;
        for (const std::string& line : lines) {
            std::memcpy(to + at, line.data(), line.size());
            at += line.size();
        }
        return at;
    });
    std::vector<SharedLine> pieces;
    pieces.reserve(lines.size());
    std::size_t at = 0;
    for (const std::string& line : lines) {
        pieces.push_back(block.Piece(block.view().substr(at, line.size())));
        at += line.size();
    }
    return pieces;
}

// Moves the records of one element list read from lines (a Section code:
// joints, wire attachments, members, plates, member groups, wind panels,
// supports, ladders or platforms) from one body to another whose list is
// empty, with the label maps, index tables and flags that list alone sets
// while it is read. False, moving nothing, for any other code. The lists,
// tables and flags are those CBody::KeepReadLists copies: the two change together.
bool MoveElementList(CConfig& from, CConfig& to, int section)
{
    switch (section) {
    case kSectionJoint:
        std::swap(to.Joints, from.Joints);
        std::swap(to.JointIndex, from.JointIndex);
        std::swap(to.HighestJointLabel, from.HighestJointLabel);
        return true;
    case kSectionWireAttachment: std::swap(to.WireAttachments, from.WireAttachments); return true;
    case kSectionMember:
        std::swap(to.Members, from.Members);
        std::swap(to.MemberMap, from.MemberMap);
        std::swap(to.HasIT, from.HasIT);
        std::swap(to.HasTemp, from.HasTemp);
        return true;
    case kSectionPlate: std::swap(to.Plates, from.Plates); return true;
    case kSectionMemberGroup:
        std::swap(to.MemberGroups, from.MemberGroups);
        std::swap(to.MemberGroupMap, from.MemberGroupMap);
        std::swap(to.HasTensionOnlyGroup, from.HasTensionOnlyGroup);
        std::swap(to.HasSecondaryGroup, from.HasSecondaryGroup);
        return true;
    case kSectionWindPanel: std::swap(to.WindPanels, from.WindPanels); return true;
    case kSectionSupport:
        std::swap(to.Supports, from.Supports);
        std::swap(to.SupportIndex, from.SupportIndex);
        return true;
    case kSectionLadder: std::swap(to.Ladders, from.Ladders); return true;
    case kSectionPlatform: std::swap(to.Platforms, from.Platforms); return true;
    default: return false;
    }
}

// The edit that replaces a body's element list of that Section code.
EditOperation ListEditOperation(int section)
{
    using enum EditOperation;
    switch (section) {
    case kSectionJoint: return Joints;
    case kSectionWireAttachment: return WireAttachments;
    case kSectionMember: return Members;
    case kSectionPlate: return Plates;
    case kSectionMemberGroup: return MemberGroupsGeneral;
    case kSectionWindPanel: return WindPanels;
    case kSectionSupport: return Supports;
    case kSectionLadder: return Ladders;
    case kSectionPlatform: return Platforms;
    case kSectionJointLoad: return JointLoads;
    case kSectionVStringLoad: return VStringLoads;
    case kSectionWireLoad: return WireLoads;
    default: return None;
    }
}

} // namespace

void SplitModelText(std::string_view text, StringList& lines, std::vector<int>* lineNumbers)
{
    std::vector<std::string_view> views;
    SplitModelTextViews(text, views, lineNumbers);
    lines.reserve(lines.size() + views.size());
    for (std::string_view line : views) lines.emplace_back(line);
}

// ---------------------------------------------------------------- CModelFile

// The store does not clear the model here: the document may already have
// destroyed it, and the model frees its own records.
CModelFile::~CModelFile() = default;

void CModelFile::Clear()
{
    if (model_) model_->Clear();
    options_.clear();
    comments_.clear();
    loadCases_.clear();
    sections_.clear();
    materials_.clear();
    insulators_.clear();
    bodies_.clear();
    legs_.clear();
    configurations_.clear();
    unkept_.clear();
    unkeptSaveWarned_ = false;
    carriedLists_ = 0;
    testedBlocks_ = TestedBlocks{};
}

bool CModelFile::TestedBlocks::Passed(const SharedLine& line)
{
    // Lines come block after block: the last block found answers most of them.
    const void* block = line.BlockId();
    if (block != lastWhole) {
        if (!whole.count(block)) return false;
        lastWhole = block;
    }
    if (refused.empty()) return true;
    const auto found = refused.find(line.data());
    return found == refused.end() || found->second != line.size();
}

void CModelFile::TestedBlocks::Note(const SharedLine& line, bool passes)
{
    const void* block = line.BlockId();
    if (block != lastWhole && block != lastMet) {
        if (whole.count(block)) {
            lastWhole = block;
        } else {
            met.try_emplace(block, line);
            lastMet = block;
        }
    }
    if (!passes && block != lastWhole) refused.try_emplace(line.data(), line.size());
}

void CModelFile::TestedBlocks::ReadEnded(bool completed)
{
    // A failed read may have left lines of a block met untested: it is tested again.
    if (completed) whole.insert(met.begin(), met.end());
    met.clear();
    lastMet = nullptr;
}

void CModelFile::ForgetTestedBlocksGone()
{
    // The blocks the store's lines lie in (a list's lines mostly in one block).
    std::unordered_map<const void*, SharedLine> held;
    std::unordered_map<const char*, std::size_t> refused;
    const void* last = nullptr;
    for (const CBodyData& body : bodies_)
        for (const SharedLineList& list : body.Lists)
            for (const SharedLine& line : list) {
                // A refused line's place is kept while its line is (a place no line holds
                // may come to hold another text: it would only be tested again).
                if (!testedBlocks_.refused.empty()) {
                    const auto found = testedBlocks_.refused.find(line.data());
                    if (found != testedBlocks_.refused.end()) refused.insert(*found);
                }
                if (line.BlockId() == last || !line.BlockId()) continue;
                last = line.BlockId();
                const auto found = testedBlocks_.whole.find(last);
                if (found != testedBlocks_.whole.end()) held.insert(*found);
            }
    testedBlocks_.whole.swap(held);
    testedBlocks_.refused.swap(refused);
    testedBlocks_.lastWhole = nullptr;
}

bool CModelFile::LoadFile(const std::string& path)
{
    LogMessage("CQUARBDoc:: CModelFile::LoadFile(CArchive& ar), Filename = %s", path.c_str());
    Clear();
    if (model_) model_->ResetForNewModel();

    const std::string ext = LowerExtension(path);
    if (ext != ".quarb" && ext != ".qrw") {
        ShowMessage("This file does not appear to be in a supported format. Please check the file type and "
                    "change the file extension.");
        return false;
    }

    LogMessage("CModelFile::LoadFile - reading file into list of lines");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ShowMessage("Error loading file - cannot open %s.", path.c_str());
        return false;
    }
    // The size is known before anything is read: a file at the limit is refused
    // at once. Should the size be unknown, at most the limit is read.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size >= kModelFileSizeLimit) {
        ShowMessage("Error loading file - unexpected file size.");
        return false;
    }
    const std::size_t capacity = !ec ? static_cast<std::size_t>(size) + 1 : kModelFileSizeLimit;
    // The bytes are read straight into the block that the store's lines and
    // the records read from them share.
    std::size_t got = 0;
    const SharedLine text = SharedLine::Filled(capacity, [&](char* to) {
        in.read(to, static_cast<std::streamsize>(capacity));
        got = static_cast<std::size_t>(in.gcount());
        return got;
    });
    if (in.bad()) {
        ShowMessage("Error loading file - cannot read %s.", path.c_str());
        return false;
    }
    if (got >= kModelFileSizeLimit) {
        ShowMessage("Error loading file - unexpected file size.");
        return false;
    }
    // A file whose size was not known is kept in a block of its own size.
    if (capacity - got > got) return LoadText(SharedLine(text.view()), path);
    return LoadText(text, path);
}

bool CModelFile::LoadBytes(std::string_view bytes, const std::string& path)
{
    // Bytes at the limit are refused before any copy is made.
    if (bytes.size() >= kModelFileSizeLimit) return LoadText(SharedLine(), path, bytes.size());
    return LoadText(SharedLine(bytes), path);
}

bool CModelFile::LoadText(const SharedLine& bytes, const std::string& path, std::size_t refusedSize)
{
    Clear();
    if (model_) model_->ResetForNewModel();
    const std::string ext = LowerExtension(path);
    if (ext != ".quarb" && ext != ".qrw") {
        Clear();
        ShowMessage("This file does not appear to be in a supported format. Please check the file type and "
                    "change the file extension.");
        return false;
    }
    if (std::max(bytes.size(), refusedSize) >= kModelFileSizeLimit) {
        Clear();
        ShowMessage("Error loading file - unexpected file size.");
        return false;
    }
    // The lines are pieces of the bytes: the store and the records share them.
    std::vector<std::string_view> views;
    std::vector<int> numbers;
    SplitModelTextViews(bytes.view(), views, &numbers);
    const std::vector<SharedLine> lines = PiecesOf(bytes, views);
    if (lines.empty()) {
        Clear();
        ShowMessage("Error loading file - %s holds no text.", path.c_str());
        return false;
    }
    LogMessage("CModelFile::LoadBytes - parsing lines");
    if (!ParseLines(lines, &numbers)) return false;
    LogMessage("CModelFile::LoadBytes - load completed");
    WarnUnkeptLines(path, unkept_);
    return true;
}

bool CModelFile::ParseFileLines(const StringList& lines, const std::vector<int>* lineNumbers)
{
    return ParseLines(SharedCopyOf(lines), lineNumbers);
}

bool CModelFile::ParseLines(const std::vector<SharedLine>& lines, const std::vector<int>* lineNumbers)
{
    if (!model_) return false;
    std::string buffer;
    if (lines.empty() || !IsValidHeaderLine(LineText(lines.front(), buffer))) {
        ShowMessage("Error loading file - line %d: the first line must be \"QUARB Input File - Version 9\".\n  >%s<",
                    lineNumbers && !lineNumbers->empty() ? lineNumbers->front() : 1,
                    lines.empty() ? "" : QuotedLine(LineText(lines.front(), buffer)).c_str());
        return false;
    }

    // A file read into a store that still held another model would mix the two:
    // start from an empty store and a model with its defaults.
    Clear();
    model_->ResetForNewModel();

    // Messages name the file's own line numbers, blank lines counted.
    const auto fileLineNumber = [&](std::size_t i) {
        return lineNumbers && i < lineNumbers->size() ? (*lineNumbers)[i] : static_cast<int>(i) + 1;
    };
    std::size_t index = 0;
    int lineNumber = 1;
    // Reads line i into the model and files it; false when it cannot be filed.
    const auto readLine = [&](std::size_t i, CModelData::ReadAhead ahead) {
        index = i;
        lineNumber = fileLineNumber(i);
        const std::string& line = LineText(lines[i], buffer);
        const int bodiesBefore = model_->BodyCount();
        const int section = ReadIntoModel(*model_, line, &lines[i], std::move(ahead), testedBlocks_);
        return FileLine(lines[i], line, section, lineNumber, bodiesBefore);
    };
    const std::size_t runs = (lines.size() - 1 + kLinesPerReadAheadRun - 1) / kLinesPerReadAheadRun;
    const int threads = static_cast<int>(std::min<std::size_t>(
        runs, static_cast<std::size_t>(readThreads_ > 0 ? readThreads_ : MachineThreads())));
    bool filed = true;
    try {
        if (runs < kLeastReadAheadRuns || threads < 2) {
            for (std::size_t i = 1; i < lines.size() && filed; ++i) filed = readLine(i, {});
        } else {
            // The threads find the lines' kinds, then read the joint and member
            // records of the runs ahead; this thread reads each run's lines in
            // turn, as a reading on one thread alone does, taking those records.
            const auto runFirst = [](std::size_t run) { return 1 + run * kLinesPerReadAheadRun; };
            const auto runLast = [&](std::size_t run) { return std::min(lines.size(), runFirst(run + 1)); };
            std::vector<int> sections(lines.size(), -1);
            RunOrderedJobs(
                static_cast<int>(runs), threads,
                [&](int job, int) {
                    const auto run = static_cast<std::size_t>(job);
                    FindLineKinds(lines, runFirst(run), runLast(run), sections);
                },
                [](int) { return true; });
            // The lines of each kind between a BODY line and the next: room
            // for them in the store's lists of the body that line makes.
            const auto makeRoom = [&](std::size_t bodyLine) {
                std::size_t counts[CBodyData::kListCount] = {};
                for (std::size_t i = bodyLine + 1; i < lines.size() && sections[i] != kSectionBody; ++i) {
                    if (sections[i] < kSectionJoint) continue; // no body list's kind
                    for (int list = 0; list < CBodyData::kListCount; ++list)
                        if (sections[i] == CBodyData::kListSections[list]) ++counts[list];
                }
                for (int list = 0; list < CBodyData::kListCount; ++list)
                    bodies_.back().Lists[list].reserve(counts[list]);
            };
            std::vector<ReadAheadRun> ahead(runs);
            RunOrderedJobs(
                static_cast<int>(runs), threads,
                [&](int job, int) {
                    const auto run = static_cast<std::size_t>(job);
                    ReadRunAhead(lines, sections, runFirst(run), runLast(run), ahead[run]);
                },
                [&](int job) {
                    const auto run = static_cast<std::size_t>(job);
                    ReadAheadRun taken = std::move(ahead[run]);
                    std::size_t joint = 0;
                    std::size_t member = 0;
                    std::size_t refused = 0;
                    for (std::size_t i = runFirst(run); i < runLast(run) && filed; ++i) {
                        CModelData::ReadAhead line;
                        line.section = sections[i];
                        if (taken.read && line.section == kSectionJoint) line.joint = std::move(taken.joints[joint++]);
                        if (taken.read && line.section == kSectionMember) line.member = std::move(taken.members[member++]);
                        // The values were tested ahead with the line's kind.
                        line.checked = taken.read && line.section >= 0;
                        if (line.checked && refused < taken.readable.size() && taken.readable[refused].first == i)
                            line.readable = &taken.readable[refused++].second;
                        line.labelLater = true;
                        const std::size_t bodies = bodies_.size();
                        filed = readLine(i, std::move(line));
                        if (filed && bodies_.size() > bodies) makeRoom(i);
                    }
                    return filed;
                });
            // The member labels, left out as the members were read, entered
            // in the order of their lines.
            if (filed) {
                for (int n = 1; n <= model_->BodyCount(); ++n) model_->Bodies.Get(n)->IndexMemberLabels();
                for (int n = 1; n <= model_->ConfigurationCount(); ++n) model_->Configurations.Get(n)->IndexMemberLabels();
            }
        }
    } catch (const std::exception& e) {
        const std::string error = Format("Error loading file - line %d: %s\n  >%s<", lineNumber, e.what(),
                                         QuotedLine(lines[index].str()).c_str());
        Clear();
        model_->ResetDefaults();
        ShowMessage("%s", error.c_str());
        return false;
    }
    if (!filed) {
        const std::string error = lastError_;
        Clear();
        model_->ResetDefaults();
        ShowMessage("%s", error.c_str());
        return false;
    }
    testedBlocks_.ReadEnded(true);

    // The first reading follows the file's own order; the store regroups the
    // lines. Rebuilding from the store makes the model the one that every later
    // rebuild and every save and reopen will give. When the store holds exactly
    // the lines read, in the same order (every file the program wrote, and any
    // file with no unkept line in a place of its own), the first reading read
    // what a rebuild would read, from the same reset model, so only the
    // rebuild's last step is left.
    if (StoredLinesMatch(lines, 1)) {
        model_->ApplyAutoRestraints();
        return true;
    }
    if (!RebuildModel()) {
        const std::string error = lastError_;
        Clear();
        model_->ResetDefaults();
        ShowMessage("%s", error.c_str());
        return false;
    }
    return true;
}

bool CModelFile::FileLine(const SharedLine& shared, const std::string& line, int section, int lineNumber,
                          int bodiesBefore)
{
    auto placeError = [&](const char* what) {
        lastError_ = Format("Error loading file - line %d: %s\n  >%s<", lineNumber, what, QuotedLine(line).c_str());
        return false;
    };

    if (section >= 1 && section <= 5) {
        StringList* lists[] = {nullptr, &options_, &comments_, &loadCases_, &materials_, &sections_};
        lists[section]->push_back(line);
        return true;
    }
    if (section >= 65 && section <= 72) {
        insulators_.push_back(line);
        return true;
    }
    if (section == 9 && model_->BodyCount() == bodiesBefore) {
        // A BODY line that named no body created nothing; filing it would
        // replace the BODY line of the body before it.
        unkept_.push_back({lineNumber, line});
        return true;
    }
    const bool bodyKind = section == 9 || (section >= 11 && section <= 15) || (section >= 22 && section <= 28);
    if (bodyKind) {
        const int count = model_->BodyCount();
        if (count == static_cast<int>(bodies_.size()) + 1) bodies_.emplace_back();
        if (count < 1 || count > static_cast<int>(bodies_.size()))
            return placeError("this line belongs to a body, but no BODY line comes before it.");
        CBodyData& body = bodies_[static_cast<std::size_t>(count - 1)];
        if (section == 9)
            body.BodyLine = line;
        else
            body.List(section)->push_back(shared);
        return true;
    }
    if (section >= 29 && section <= 63) {
        const int count = model_->LegCount();
        if (count == static_cast<int>(legs_.size()) + 1) legs_.emplace_back();
        if (count < 1 || count > static_cast<int>(legs_.size()))
            return placeError("this line belongs to a leg extension, but no LEG line comes before it.");
        legs_[static_cast<std::size_t>(count - 1)].push_back(line);
        return true;
    }
    if (section == 64) {
        const int count = model_->ComponentConfigurationCount();
        if (count == static_cast<int>(configurations_.size()) + 1) configurations_.emplace_back();
        if (count < 1 || count > static_cast<int>(configurations_.size()))
            return placeError("this COMPONENT CONFIGURATION line could not be read.");
        configurations_[static_cast<std::size_t>(count - 1)] = line;
        return true;
    }
    unkept_.push_back({lineNumber, line});
    return true;
}

template <class Visit>
void CModelFile::ForEachStoredLine(Visit visit) const
{
    ForEachStoredLine(visit, [](int, int) { return false; });
}

template <class Visit, class TakeList>
void CModelFile::ForEachStoredLine(Visit visit, TakeList takeList) const
{
    for (const std::string& line : options_) visit(line);
    std::string prefixed;
    for (const std::string& comment : comments_) {
        if (!comment.empty() && comment[0] == '/') {
            visit(comment);
        } else {
            prefixed.assign("/");
            prefixed += comment;
            visit(static_cast<const std::string&>(prefixed));
        }
    }
    for (const std::string& line : loadCases_) visit(line);
    for (const std::string& line : sections_) visit(line);
    for (const std::string& line : materials_) visit(line);
    for (const std::string& line : insulators_) visit(line);
    int number = 0;
    for (const CBodyData& body : bodies_) {
        ++number;
        if (body.BodyLine.empty()) continue;
        visit(body.BodyLine);
        for (int list = 0; list < CBodyData::kListCount; ++list) {
            if (takeList(number, CBodyData::kListSections[list])) continue;
            for (const SharedLine& line : body.Lists[list]) visit(line);
        }
    }
    for (const StringList& block : legs_)
        for (const std::string& line : block) visit(line);
    for (const std::string& line : configurations_)
        if (!line.empty()) visit(line);
}

void CModelFile::GetAllLines(StringList& out) const
{
    ForEachStoredLine([&out](const auto& line) { out.emplace_back(std::string_view(line)); });
}

void CModelFile::VisitAllLines(const std::function<void(std::string_view)>& visit) const
{
    ForEachStoredLine([&visit](const auto& line) { visit(std::string_view(line)); });
}

bool CModelFile::StoredLinesMatch(const std::vector<SharedLine>& lines, std::size_t first) const
{
    std::size_t next = first;
    bool same = true;
    ForEachStoredLine([&](const auto& line) {
        if (!same) return;
        same = next < lines.size() && lines[next] == line;
        ++next;
    });
    return same && next == lines.size();
}

std::string CModelFile::GetFileText() const
{
    std::size_t size = std::char_traits<char>::length(kModelFileHeader);
    ForEachStoredLine([&size](const auto& line) { size += line.size() + 2; });
    std::string text;
    text.reserve(size);
    text = kModelFileHeader;
    ForEachStoredLine([&text](const auto& line) {
        text += "\r\n";
        text += std::string_view(line);
    });
    return text;
}

bool CModelFile::SaveFile(const std::string& path, SafeWrite mode)
{
    LogMessage("CQUARBDoc:: CModelFile::SaveFile(CArchive& ar), Filename = %s", path.c_str());
    LogMessage("CQUARBDoc:: CModelFile::SaveFile - Creating single string with all lines in file");
    const std::string text = GetFileText();
    std::string error;
    if (!WriteFileSafely(path, text, error, mode)) {
        ShowMessage("Error saving file %s - %s. The file on disk has not been changed.", path.c_str(), error.c_str());
        return false;
    }
    if (!unkept_.empty() && !unkeptSaveWarned_) {
        // Told once per opened file, when the lines are gone from disk for good.
        unkeptSaveWarned_ = true;
        AskMessage(Format("%d line(s) of the file as it was opened were not kept by QUARB and are not part of "
                          "the saved file %s.",
                          static_cast<int>(unkept_.size()), path.c_str()),
                   MessageButtons::Ok, MessageIcon::Warning);
    }
    LogMessage("CQUARBDoc:: CModelFile::SaveFile - Completed");
    return true;
}

template <class Reserve, class Add>
void CModelFile::ForEachFileString(int Config, int Section, Reserve reserve, Add add) const
{
    const int config = Config & 0xFFFF;
    const auto addAll = [&](const StringList& lines) {
        reserve(lines.size());
        for (const std::string& line : lines) add(std::string_view(line));
    };
    switch (Section) {
    case 1: addAll(options_); return;
    case 2: addAll(comments_); return;
    case 3: addAll(loadCases_); return;
    case 4: addAll(materials_); return;
    case 5: addAll(sections_); return;
    case 29:
        for (const StringList& block : legs_)
            for (const std::string& line : block) add(std::string_view(line));
        return;
    case 64:
        if (config == 0)
            addAll(configurations_);
        else if (config <= static_cast<int>(configurations_.size()))
            add(std::string_view(configurations_[static_cast<std::size_t>(config - 1)]));
        return;
    case 9:
        if (config == 0) {
            reserve(bodies_.size());
            for (const CBodyData& body : bodies_) add(std::string_view(body.BodyLine));
        } else if (config <= static_cast<int>(bodies_.size())) {
            add(std::string_view(bodies_[static_cast<std::size_t>(config - 1)].BodyLine));
        }
        return;
    default: break;
    }
    if (config == 0 || config > static_cast<int>(bodies_.size())) return;
    const SharedLineList* list = bodies_[static_cast<std::size_t>(config - 1)].List(Section);
    if (!list) return;
    reserve(list->size());
    for (const SharedLine& line : *list) add(line.view());
}

void CModelFile::GetFileStrings(int Config, int Section, StringList& out) const
{
    ForEachFileString(
        Config, Section, [&out](std::size_t n) { out.reserve(out.size() + n); },
        [&out](std::string_view line) { out.emplace_back(line); });
}

void CModelFile::GetFileViews(int Config, int Section, std::vector<std::string_view>& out) const
{
    ForEachFileString(
        Config, Section, [&out](std::size_t n) { out.reserve(out.size() + n); },
        [&out](std::string_view line) { out.push_back(line); });
}

int CModelFile::InsulatorBlockRange(int n, std::size_t& first, std::size_t& last) const
{
    // Block 0 is whatever comes before the first INSULATOR line.
    int block = 0;
    bool found = false;
    first = last = 0;
    for (std::size_t i = 0; i < insulators_.size(); ++i) {
        if (ClassifyLine(insulators_[i]) == 65) ++block;
        if (block == n) {
            if (!found) first = i;
            found = true;
            last = i + 1;
        } else if (block > n) {
            break;
        }
    }
    return found ? 1 : 0;
}

void CModelFile::GetInsulatorLines(int n, StringList& out) const
{
    if (n < 1) return;
    std::size_t first = 0, last = 0;
    if (!InsulatorBlockRange(n, first, last)) return;
    out.insert(out.end(), insulators_.begin() + static_cast<std::ptrdiff_t>(first),
               insulators_.begin() + static_cast<std::ptrdiff_t>(last));
}

const CBodyData* CModelFile::GetBodyData(int n) const
{
    if (n < 1 || n > static_cast<int>(bodies_.size())) return nullptr;
    return &bodies_[static_cast<std::size_t>(n - 1)];
}

const StringList* CModelFile::GetLegBlockLines(int n) const
{
    if (n < 1 || n > static_cast<int>(legs_.size())) return nullptr;
    return &legs_[static_cast<std::size_t>(n - 1)];
}

bool CModelFile::RebuildModel() { return Rebuild(0, 0); }

bool CModelFile::CanCarryLists(int n) const
{
    if (!model_ || n < 1 || n > static_cast<int>(bodies_.size()) || model_->BodyCount() != static_cast<int>(bodies_.size()))
        return false;
    for (const CBodyData& body : bodies_)
        if (body.BodyLine.empty() || body.ForeignLines) return false;
    // The lines read without a refused value are listed as they are read: every line is read again.
    if (!model_->RefusedValueLines.empty()) return false;
    // Generation changes a body's records in place (recovery, symmetry, the
    // derived data): a body generated since it was read gives the copy of its
    // lists taken before generation began, and without one nothing is kept.
    const CBody* body = model_->Bodies.Get(n);
    return body && (body->ReadLists || (!body->Generated && !body->DerivedDataGenerated && !body->RecoveryApplied));
}

bool CModelFile::Rebuild(int editedBody, int editedSection)
{
    if (!model_) return false;
    carriedLists_ = 0;
    // The lists taken over wait in a body of their own while the model is emptied.
    std::unique_ptr<CBody> carried;
    bool carry[CBodyData::kListCount] = {};
    std::string carriedName;
    if (editedSection != 0 && CanCarryLists(editedBody)) {
        carried = std::make_unique<CBody>();
        CBody* old = model_->Bodies.Get(editedBody);
        carriedName = old->Name;
        CConfig& read = old->ReadLists ? *old->ReadLists : *old;
        for (int i = 0; i < CBodyData::kListCount; ++i) {
            const int section = CBodyData::kListSections[i];
            if (section == editedSection || section == kSectionJointLoad || section == kSectionVStringLoad ||
                section == kSectionWireLoad)
                continue;
            carry[i] = MoveElementList(read, *carried, section);
        }
    }
    model_->ClearAndReset();
    try {
        std::string buffer;
        const auto read = [this, &buffer](const auto& line) {
            if constexpr (std::is_same_v<std::decay_t<decltype(line)>, SharedLine>)
                ReadIntoModel(*model_, LineText(line, buffer), &line, {}, testedBlocks_);
            else
                ReadIntoModel(*model_, line, nullptr, {}, testedBlocks_);
        };
        // A list is taken over only by the body that its lines would be read
        // into: the body read from the same BODY line, open at that place.
        const auto take = [&](int body, int section) {
            if (body != editedBody) return false;
            int list = 0;
            while (list < CBodyData::kListCount && CBodyData::kListSections[list] != section) ++list;
            if (list == CBodyData::kListCount || !carry[list]) return false;
            CBody* target = model_->InBodyBlock && !model_->InConfigurationBlock ? model_->Bodies.Last() : nullptr;
            if (!target || model_->BodyCount() != body || target->Name != carriedName) return false;
            if (!MoveElementList(*carried, *target, section)) return false;
            ++carriedLists_;
            return true;
        };
        ForEachStoredLine(read, take);
    } catch (const std::exception& e) {
        carriedLists_ = 0;
        lastError_ = e.what();
        testedBlocks_.ReadEnded(false);
        return false;
    }
    model_->ApplyAutoRestraints();
    testedBlocks_.ReadEnded(true);
    ForgetTestedBlocksGone();
    return true;
}

CModelFile::Store CModelFile::Snapshot() const
{
    return Store{options_, comments_, loadCases_, sections_, materials_, insulators_,
                 bodies_, legs_, configurations_};
}

void CModelFile::Restore(Store store)
{
    options_ = std::move(store.options);
    comments_ = std::move(store.comments);
    loadCases_ = std::move(store.loadCases);
    sections_ = std::move(store.sections);
    materials_ = std::move(store.materials);
    insulators_ = std::move(store.insulators);
    bodies_ = std::move(store.bodies);
    legs_ = std::move(store.legs);
    configurations_ = std::move(store.configurations);
}

bool CModelFile::RestoreListLines(const StringList& lines, const std::function<void()>& beforeChange)
{
    if (!model_ || !IsFiledAsRead()) return false;
    // The stored lines in output order (comments have their "/" already), and
    // where each body's element list begins among them.
    struct ListPlace {
        int body = 0;
        int section = 0;
        std::size_t first = 0;
        std::size_t last = 0;
    };
    std::vector<std::string_view> stored;
    std::vector<ListPlace> places;
    ForEachStoredLine([&stored](const auto& line) { stored.emplace_back(std::string_view(line)); },
                      [&](int body, int section) {
                          places.push_back({body, section, stored.size(), stored.size()});
                          return false;
                      });
    for (std::size_t i = 0; i < places.size(); ++i) {
        const CBodyData& body = bodies_[static_cast<std::size_t>(places[i].body - 1)];
        places[i].last = places[i].first + body.List(places[i].section)->size();
    }
    // The lines that differ: from the first that is not the same to the last,
    // counted from either end.
    const std::size_t n = stored.size();
    const std::size_t m = lines.size();
    std::size_t same = 0;
    while (same < n && same < m && stored[same] == lines[same]) ++same;
    if (same == n && same == m) return false;
    std::size_t tail = 0;
    while (tail < n - same && tail < m - same && stored[n - 1 - tail] == lines[m - 1 - tail]) ++tail;
    // The one list that holds them; at a border between two lists, the one
    // whose kind the snapshot's lines are.
    for (const ListPlace& place : places) {
        if (place.first > same || n - tail > place.last) continue;
        const std::size_t count = place.last - place.first;
        if (count + m < n) continue;
        const auto from = lines.begin() + static_cast<std::ptrdiff_t>(place.first);
        const auto to = from + static_cast<std::ptrdiff_t>(count + m - n);
        if (!std::all_of(from, to, [&place](const std::string& line) { return ClassifyLine(line) == place.section; }))
            continue;
        beforeChange();
        Store before = Snapshot();
        EditFileStruct edit;
        edit.LineType = ListEditOperation(place.section);
        edit.Body = place.body;
        edit.Lines.assign(from, to);
        bool rebuild = false;
        if (!ApplyEdit(edit, rebuild) || !Rebuild(place.body, place.section)) {
            Restore(std::move(before));
            RebuildModel();
            return false;
        }
        // As in a store that has just read the lines.
        unkept_.clear();
        unkeptSaveWarned_ = false;
        return true;
    }
    return false;
}
