#pragma once
// The model file's lines while a document is open: the master copy of the
// model. Every line is filed under its kind (its Section code) and under the
// body, leg block or component configuration it belongs to, and handed back
// grouped by kind. The in-memory model (CModelData, borrowed) is only ever
// rebuilt from these lines, never written back into them.
//
// Lines are stored exactly as read or as an editor produced them (8-bit text);
// comment lines get their leading "/" only on the way out. Lines of kinds the
// model does not keep (unrecognised lines, CONFIGURATION, OUTLINE, WIND AREA, a
// BODY line that names no body) are not stored: they are listed in
// GetUnkeptLines, and an open that meets them warns the user.
//
// After a load the model is rebuilt from the stored lines in output order, so
// the model after opening a file is the model that any later rebuild, or a save
// and reopen, gives.
//
// User-interface thread only; the report worker reads GetAllLines while a
// modal dialog keeps the user from editing. No lock.

#include "model/Common.h"
#include "model/SafeWriteMode.h"
#include "model/SharedLine.h"
#include "modelfile/EditFileStruct.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CModelData;

// The lines of a body's element list. A file's lines are pieces of its bytes,
// read once, that the records read from them share; a copy of the list (an
// undo snapshot) copies no text.
using SharedLineList = std::vector<SharedLine>;

// The lines of one body: its BODY line and twelve element lists, kept in the
// order in which a save writes them.
struct CBodyData {
    static constexpr int kListCount = 12;
    // The Section code of each list, in output order.
    static constexpr int kListSections[kListCount] = {11, 12, 13, 14, 15, 22, 25, 23, 24, 26, 27, 28};
    // The list for a Section code, null for a code that is not a body element kind.
    SharedLineList* List(int section);
    const SharedLineList* List(int section) const;

    std::string BodyLine;
    SharedLineList Lists[kListCount];
    // Set once an edit put into one of the lists a line of another kind (or no
    // kind): the model reads such a line as what it is, into another list or
    // nowhere, so the body's records no longer follow its lists one by one.
    bool ForeignLines = false;
};

// A line read from a file that the store does not keep.
struct UnkeptLine {
    int LineNumber = 0; // 1-based, the header being line 1
    std::string Text;
};

// Files are refused at this size or larger.
inline constexpr std::size_t kModelFileSizeLimit = 0x4000000;

class CModelFile {
public:
    explicit CModelFile(CModelData* model = nullptr) : model_(model) {}
    ~CModelFile();
    CModelFile(const CModelFile&) = delete;
    CModelFile& operator=(const CModelFile&) = delete;

    void SetModel(CModelData* model) { model_ = model; }
    CModelData* GetModel() const { return model_; }

    // Reads a model file from disk and rebuilds the model. False (with a message
    // where the user must learn why) on a wrong extension, a file of 64 MiB or
    // more, an unreadable file, a wrong header or a line that cannot be filed.
    bool LoadFile(const std::string& path);
    // The same from bytes already read; path supplies the extension and the
    // name for messages.
    bool LoadBytes(std::string_view bytes, const std::string& path);
    // The first line is the header; every further line is read into the model
    // and filed. The store and the model are cleared and reset first. False on
    // a wrong header or a line that cannot be filed (the user is told which).
    // lineNumbers, when given, holds each line's number in the file (blank
    // lines dropped by SplitModelText still count), for the messages.
    bool ParseFileLines(const StringList& lines, const std::vector<int>* lineNumbers = nullptr);

    // Writes the file through WriteFileSafely, so a failed save leaves the
    // previous file as it was. False (with a message giving the system's
    // reason) when the file could not be written; a read-only file is replaced
    // only with SafeWrite::ReplaceReadOnly, after the user agreed.
    bool SaveFile(const std::string& path, SafeWrite mode = SafeWrite::RefuseReadOnly);
    // The text a save writes: the version-9 header, then CR LF and each line,
    // with no CR LF after the last.
    std::string GetFileText() const;

    void GetAllLines(StringList& out) const;
    // Hands every stored line, in output order as GetAllLines gives them, to
    // visit without copying it (the view lives for the call only).
    void VisitAllLines(const std::function<void(std::string_view)>& visit) const;
    void GetFileStrings(int Config, int Section, StringList& out) const;
    // The same lines as views into the store, valid until the store changes.
    void GetFileViews(int Config, int Section, std::vector<std::string_view>& out) const;
    void GetInsulatorLines(int n, StringList& out) const;

    int BodySetCount() const { return static_cast<int>(bodies_.size()); }
    const CBodyData* GetBodyData(int n) const;
    int LegBlockCount() const { return static_cast<int>(legs_.size()); }
    // Leg block n (1 to LegBlockCount) as a whole list of lines; null out of range.
    const StringList* GetLegBlockLines(int n) const;
    int ComponentConfigurationLineCount() const { return static_cast<int>(configurations_.size()); }

    // Lines of the last file read that the store did not keep.
    const std::vector<UnkeptLine>& GetUnkeptLines() const { return unkept_; }

    // Clears the model and empties the store.
    void Clear();

    // Applies one edit and rebuilds the model where the operation asks for it.
    // False when the edit was refused (a malformed request, or a model that
    // could not be rebuilt from the new lines); the store and the model are then
    // as they were.
    bool EditFile(const EditFileStruct* edit);
    // Rebuilds the model from the stored lines. False when a record count would
    // pass its limit (the text is in GetLastError).
    bool RebuildModel();
    // How many element lists the last rebuild after an edit took over from the
    // model it replaced rather than reading their lines again (0 after any other
    // rebuild or read).
    int CarriedListCount() const { return carriedLists_; }
    // Puts back the lines of an undo snapshot (every stored line in output
    // order, as GetAllLines gives them) in place, when they differ from the
    // stored lines only in one element list of one body and a read of them
    // would file every line where the store holds it now: that list is
    // replaced as by its edit, the model rebuilt as after the edit, and the
    // store is the one a read of the lines makes. beforeChange is called once,
    // before anything changes. False when the snapshot is of another kind or
    // the model could not be rebuilt: the store and the model are then as they
    // were, and the caller reads the snapshot whole.
    bool RestoreListLines(const StringList& lines, const std::function<void()>& beforeChange);
    void InsertInsulatorLines(int after, const StringList& lines);

    const std::string& GetLastError() const { return lastError_; }

    // The threads a read of a large file shares its work with (0, the default:
    // the machine's cores, at most 8; 1: the calling thread alone). The model,
    // the store and the messages are the same on any number.
    void SetReadThreads(int threads) { readThreads_ = threads; }

private:
    // GetFileStrings' lines, each handed to add as a view, after reserve(n)
    // where their count is known at once.
    template <class Reserve, class Add>
    void ForEachFileString(int Config, int Section, Reserve reserve, Add add) const;
    struct Store {
        StringList options, comments, loadCases, sections, materials, insulators;
        std::vector<CBodyData> bodies;
        std::vector<StringList> legs;
        StringList configurations;
    };
    // LoadBytes with the bytes in a block the lines will share; refusedSize,
    // when not 0, is the size of bytes refused before they were copied.
    bool LoadText(const SharedLine& bytes, const std::string& path, std::size_t refusedSize = 0);
    Store Snapshot() const;
    void Restore(Store store);
    bool ApplyEdit(const EditFileStruct& edit, bool& rebuild);
    void AlignLegBlocks();
    // Files a line that the model has read; text is its text as a string.
    bool FileLine(const SharedLine& line, const std::string& text, int section, int lineNumber, int bodiesBefore);
    // Visits every stored line in output order (comments with their "/"),
    // without copying them: a body's element line as a SharedLine, any other
    // as a string.
    template <class Visit>
    void ForEachStoredLine(Visit visit) const;
    // The same, but each body's element list is first offered to
    // takeList(body, section) (body from 1), and its lines are visited only
    // when that returns false.
    template <class Visit, class TakeList>
    void ForEachStoredLine(Visit visit, TakeList takeList) const;
    // RebuildModel after an edit that replaced only the element list
    // editedSection of body editedBody (0, 0 for any other edit). The other
    // element lists of that body, apart from its loads, keep the records the
    // model read from them (the body's own when it was never generated, else
    // the copy taken before it was, CBody::ReadLists), when the lines they
    // were read from are the same; the loads are read
    // again since an ALL joint load and the load case list depend on every
    // line read before them. The model is the one a whole rebuild makes.
    bool Rebuild(int editedBody, int editedSection);
    // Whether the element lists of body n (from 1) other than the edited one
    // may keep the model's records: the model's body n is the one read from
    // them, and it was never generated or holds a copy of its lists as read.
    bool CanCarryLists(int n) const;
    // Whether a read of the stored lines in output order files every line
    // where the store holds it now.
    bool IsFiledAsRead() const;
    // Whether the stored lines in output order are lines[first..] exactly.
    bool StoredLinesMatch(const std::vector<SharedLine>& lines, std::size_t first) const;
    // ParseFileLines over lines that are pieces of one block of text (a
    // file's bytes, or the lines given, copied together).
    bool ParseLines(const std::vector<SharedLine>& lines, const std::vector<int>* lineNumbers);
    int InsulatorBlockRange(int n, std::size_t& first, std::size_t& last) const;

    // What the input check found of the lines of a block (a file's text, an edit's
    // new lines), kept while the store holds a line of it: a rebuild reads its
    // lines without testing them again.
    struct TestedBlocks {
        // Blocks every line of which was tested as a whole read read it: a line of
        // one passes unless it is among `refused`. Each held by a line of its own.
        std::unordered_map<const void*, SharedLine> whole;
        // Blocks first met in the read going on, which become whole when it ends.
        std::unordered_map<const void*, SharedLine> met;
        // The lines refused (the place of their text; their blocks are held above).
        std::unordered_map<const char*, std::size_t> refused;
        // The blocks the last lines lay in.
        const void* lastWhole = nullptr;
        const void* lastMet = nullptr;
        bool Passed(const SharedLine& line);
        void Note(const SharedLine& line, bool passes);
        // The read ended: the blocks met become whole (or, when it failed, are forgotten).
        void ReadEnded(bool completed);
    };
    // Forgets the blocks the store holds no line of.
    void ForgetTestedBlocksGone();

    CModelData* model_ = nullptr;
    TestedBlocks testedBlocks_;
    StringList options_, comments_, loadCases_, sections_, materials_, insulators_;
    std::vector<CBodyData> bodies_;
    std::vector<StringList> legs_;
    StringList configurations_;
    std::vector<UnkeptLine> unkept_;
    bool unkeptSaveWarned_ = false;
    int carriedLists_ = 0;
    int readThreads_ = 0;
    std::string lastError_;
};

// Splits file text into lines: any run of CR and LF ends a line, the text ends
// at the first NUL byte, and text that begins with a line end yields an empty
// first line. lineNumbers, when given, receives each line's 1-based number in
// the file, where CR LF, a lone CR and a lone LF each end one line.
void SplitModelText(std::string_view text, StringList& lines, std::vector<int>* lineNumbers = nullptr);

// A line as messages quote it: cut to 1024 characters, with "..." marking a cut.
std::string QuotedLine(const std::string& line);

// Block n (from 1) of lines: a line whose first five characters are exactly
// "Leg =" and the lines after it up to the next such line.
void GetLegBlock(int n, StringList& out, const StringList& lines);
// Applies modification lines ("key = value") to one leg block.
void ModifyLegBlock(StringList& block, const StringList& lines);
bool ReplaceLegBlockValue(StringList& block, const std::string& line);
