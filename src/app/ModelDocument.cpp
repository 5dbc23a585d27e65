/*
 * Keeps a model as two linked objects: a store of text lines and the data model that store fills
 * through a raw pointer. Opening, creating, recovering and reloading parse into a fresh pair
 * first, and Replace then stops the workers and moves the pair in, so a failed parse costs
 * nothing. An edit is checked against the current lines, the workers are stopped, a snapshot of
 * the lines is taken, and the store applies the change. Undo feeds the newest snapshot back, in
 * place when the store can do that and through a fresh pair otherwise. Listeners are told by
 * events raised after the new state is in place.
 */
#include "app/ModelDocument.h"

#include "model/RecordLookups.h"

#include "analysis/Analysis.h"
#include "app/UpdateManager.h"
#include "model/Material.h"
#include "model/MaterialData.h"
#include "model/ModelData.h"
#include "model/ModelHeader.h"
#include "model/Random.h"
#include "model/NumberText.h"
#include "model/RecordLookups.h"
#include "model/ReferenceData.h"
#include "model/Resources.h"
#include "model/SectionDataV9.h"
#include "model/SafeFile.h"
#include "model/TextFiles.h"
#include "modelfile/CheckModelFile.h"
#include "modelfile/EditFileStruct.h"
#include "modelfile/FileCheck.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"

#include <filesystem>
#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The trace lines that frame every read and write of the model's store in
// the debug pane.
void TraceSerializeBegin(const char* direction)
{
    LogMessage("General::Serialize - Begin");
    LogMessage("CQUARB9Doc::Serialize 1");
    LogMessage("General::Serialize - %s", direction);
}

// Reached after the read or write has succeeded, so a failed one leaves a Begin in the trace with
// no matching Done.
void TraceSerializeDone()
{
    LogMessage("CQUARB9Doc::Serialize 6");
    LogMessage("General::Serialize - Done");
}

} // namespace

// The store is built from model_.get(), which works because model_ is declared before file_ in the
// class and members are initialised in declaration order. Keep that order.
CModelDocument::CModelDocument()
    : model_(std::make_unique<CModelData>()), file_(std::make_unique<CModelFile>(model_.get()))
{
    AdoptModel();
}

// The hook runs in the destructor body, while the model and store still exist, so workers can stop
// before their data goes. Members are then destroyed in reverse order of declaration, the store
// before the model it points to.
CModelDocument::~CModelDocument()
{
    if (beforeChange_) beforeChange_();
}

std::string CModelDocument::GetTitle() const
{
    return path_.empty() ? std::string("Untitled") : fs::path(path_).filename().string();
}

void CModelDocument::Raise(UpdateEvent event, std::intptr_t param)
{
    if (updates_) updates_->ProcessEvent(event, param);
    else RaiseUpdateEvent(event, param);
}

// Must run while the old model is still whole: the stop event goes out first, then the owner's
// hook, and the caller may touch the model after both have returned.
void CModelDocument::BeforeModelChange()
{
    Raise(EVENT_STOPANALYSIS);
    if (beforeChange_) beforeChange_();
}

void CModelDocument::Replace(std::unique_ptr<CModelData> model, std::unique_ptr<CModelFile> file)
{
    BeforeModelChange();
    // The store is dropped before the model it borrows.
    file_ = std::move(file);
    // Assigning here destroys the previous model, so references obtained earlier from Model() or
    // File() are dead from this point.
    model_ = std::move(model);
    AdoptModel();
}

// A newly made CModelData knows nothing of the document's settings, so this must run for each
// model that becomes model_, as the constructor, Replace and SwapModel do.
void CModelDocument::AdoptModel()
{
    model_->KeepReadLists = keepReadLists_;
    model_->ReleaseInBackground = true;
}

void CModelDocument::SetKeepReadLists(bool keep)
{
    // Remembered as well as applied, because AdoptModel passes the remembered value to models that
    // arrive later.
    keepReadLists_ = keep;
    model_->KeepReadLists = keep;
}

bool CModelDocument::CopyModel(std::unique_ptr<CModelData>& model, std::unique_ptr<CModelFile>& file) const
{
    StringList lines;
    file_->GetAllLines(lines);
    // GetAllLines gives the lines without the version header, so it is put back in front before
    // parsing.
    lines.insert(lines.begin(), kModelFileHeader);
    auto copy = std::make_unique<CModelData>();
    auto store = std::make_unique<CModelFile>(copy.get());
    // The caller's pointers are assigned after this test, so a failed parse leaves them as they
    // were. The local store is declared after the local model and is therefore destroyed first.
    if (!store->ParseFileLines(lines)) return false;
    model = std::move(copy);
    file = std::move(store);
    return true;
}

// The two pointers are exchanged as a pair because each store points to its own model; swapping
// one alone would tie the open store to the wrong model. BeforeModelChange is not called here, so
// the caller must have stopped the readers already.
void CModelDocument::SwapModel(std::unique_ptr<CModelData>& model, std::unique_ptr<CModelFile>& file)
{
    if (!model || !file) return;
    std::swap(file_, file);
    std::swap(model_, model);
    AdoptModel();
}

// ---------------------------------------------------------------- new, open, save

bool CModelDocument::Open(const std::string& path, ModelFileCheckResult& check)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A path whose status cannot be read, or that is not a regular file, skips the question and is
    // left for LoadFile to accept or refuse.
    if (!ec && fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        const MessageResult answer = AskMessage(
            Format("The file %s does not have write permission. The file permissions must be changed to read - "
                   "write. Do you wish to continue?\n",
                   path.c_str()),
            MessageButtons::YesNo, MessageIcon::Question);
        if (answer != MessageResult::Yes) return false;
        // The add option keeps the bits already set: a file with mode 0444 becomes 0644, and one
        // with 0400 becomes 0600.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        if (ec) {
            ShowMessage("Write permission change failed. The file %s can not be opened.", path.c_str());
            return false;
        }
    }
    // The call resets ec, so an error from the status query above does not carry over. If the size
    // cannot be read, the empty-file test is passed by and LoadFile decides.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size == 0) {
        ShowMessage("The file %s is empty. It holds no model and was not opened.", path.c_str());
        return false;
    }
    auto model = std::make_unique<CModelData>();
    auto file = std::make_unique<CModelFile>(model.get());
    TraceSerializeBegin("Loading");
    // Everything up to here works on locals, so returning false leaves the open model, path and
    // undo list alone. The file's permissions may already have been changed by then.
    if (!file->LoadFile(path)) return false;
    Replace(std::move(model), std::move(file));
    path_ = path;
    stamp_ = StampOf(path);
    modified_ = false;
    // The snapshots hold lines of the model just replaced; undoing into them would put another
    // file's content under this path.
    ClearUndoInfo();
    // What killed saves left beside the file goes now.
    RemoveWriteLeftovers(WriteFolderOf(path));
    LogMessage("CQUARB9Doc::Serialize 4");
    Raise(EVENT_LOADFILE);
    LogMessage("CQUARB9Doc::Serialize 5");
    TraceSerializeDone();
    // Runs after the model is in place and its result goes to the caller through check; it does
    // not alter the return value.
    check = CheckModelFile(path);
    return true;
}

bool CModelDocument::OpenRecovered(const std::string& modelPath, const std::string& text)
{
    auto model = std::make_unique<CModelData>();
    auto file = std::make_unique<CModelFile>(model.get());
    TraceSerializeBegin("Loading");
    // The store is given a name to read the text under even when the model has none; path_ still
    // becomes empty below, so the title stays "Untitled".
    if (!file->LoadBytes(text, modelPath.empty() ? std::string("Untitled.quarb") : modelPath)) return false;
    Replace(std::move(model), std::move(file));
    path_ = modelPath;
    // The recovered text is meant to replace the file as it is now.
    stamp_ = StampOf(modelPath);
    // Marks the text as unsaved, so that SaveModified asks before it is dropped.
    modified_ = true;
    ClearUndoInfo();
    LogMessage("CQUARB9Doc::Serialize 4");
    Raise(EVENT_LOADFILE);
    LogMessage("CQUARB9Doc::Serialize 5");
    TraceSerializeDone();
    return true;
}

bool CModelDocument::New()
{
    LogMessage("CQUARB9Doc::OnNewDocument()");
    StringList lines;
    if (!LoadResourceLines(IDR_NEW_MODEL_TEMPLATE, lines)) return false;
    auto model = std::make_unique<CModelData>();
    auto file = std::make_unique<CModelFile>(model.get());
    if (!file->ParseFileLines(lines)) return false;
    Replace(std::move(model), std::move(file));
    path_.clear();
    // With an empty path_ the stamp is not consulted: Save refuses an empty path, so its test for
    // the document's own path cannot match.
    stamp_ = {};
    modified_ = false;
    ClearUndoInfo();
    Raise(EVENT_LOADFILE);
    return true;
}

bool CModelDocument::Save(const std::string& path)
{
    if (path.empty()) return false;
    // Asked just for the document's own path, since stamp_ describes that file and no other.
    // Saving under a different name goes straight on to the read-only test.
    if (path == path_ && ChangedSince(path, stamp_) &&
        AskMessage(Format(kFileChangedOnDiskQuestion, path.c_str()), MessageButtons::YesNo, MessageIcon::Warning) !=
            MessageResult::Yes)
        return false;
    // The stricter mode is the default, and the replacing mode is chosen only after the user has
    // agreed to it.
    SafeWrite mode = SafeWrite::RefuseReadOnly;
    if (IsReadOnlyFile(path)) {
        if (AskMessage(Format(kReplaceReadOnlyQuestion, path.c_str()), MessageButtons::YesNo, MessageIcon::Warning) !=
            MessageResult::Yes)
            return false;
        mode = SafeWrite::ReplaceReadOnly;
    }
    TraceSerializeBegin("Storing");
    LogMessage("CQUARB9Doc::Serialize(CArchive& ar), ar.IsStoring() == TRUE, Filename = %s", path.c_str());
    // On failure the path, stamp and modified flag keep their old values, so the document still
    // counts as unsaved if it did before. A successful save leaves the undo list in place.
    if (!file_->SaveFile(path, mode)) return false;
    TraceSerializeDone();
    path_ = path;
    stamp_ = StampOf(path);
    modified_ = false;
    AddRecentFile(path);
    // Called last, so a hook that asks the document for its path or modified flag gets the values
    // after the save.
    if (afterSave_) afterSave_(path);
    return true;
}

// No lets the document go without saving, while Cancel, a missing target path or a failed save all
// give false and keep it open.
bool CModelDocument::SaveModified(const std::function<std::string()>& askSavePath)
{
    if (!modified_) return true;
    const MessageResult answer =
        AskMessage("Save changes to " + GetTitle() + "?", MessageButtons::YesNoCancel, MessageIcon::Warning);
    if (answer == MessageResult::No) return true;
    if (answer != MessageResult::Yes) return false;
    std::string target = path_;
    if (target.empty() && askSavePath) target = askSavePath();
    if (target.empty()) return false;
    return Save(target);
}

// ---------------------------------------------------------------- edits and undo

namespace {

// Whether an edit's lines are records the edit writes (added, edited, modified),
// not the lines left after a delete or a list of block numbers.
bool WritesRecords(EditOperation operation)
{
    // The named operations are ruled out before the number ranges are tested, so they give false
    // even if their codes lie inside a range.
    switch (operation) {
    case EditOperation::DeleteBodies:
    case EditOperation::DeleteLegBlocks:
    case EditOperation::RebuildOnly:
    case EditOperation::KeepBodies:
    case EditOperation::DeleteInsulator:
    case EditOperation::Comments:
        return false;
    default:
        break;
    }
    const int code = static_cast<int>(operation);
    // Both ranges include their ends: 2, 38, 56 and 70 count as writing records, while 1, 39, 55
    // and 71 do not. A new operation has to be placed with these bounds in mind.
    return (code >= 2 && code <= 38) || (code >= 56 && code <= 70);
}

// The line without the blanks at either end that Trim takes off.
std::string_view TrimmedLineView(std::string_view line)
{
    std::size_t b = 0;
    while (b < line.size() && IsSpace(line[b])) ++b;
    // The end stops at b, so a line of blanks gives an empty view rather than a negative length.
    // The view points into the caller's text and must not outlive it.
    std::size_t e = line.size();
    while (e > b && IsSpace(line[e - 1])) --e;
    return line.substr(b, e - b);
}

// The distinct trimmed texts of a list of lines, each found by its place in
// the list (the first line of that text): one open-addressed table of places
// with their hashes, since an edit may hold every line of a large section and
// is looked up with every line of the file.
class TrimmedLineSet {
public:
    explicit TrimmedLineSet(const StringList& lines) : lines_(lines)
    {
        // The size is a power of two and at least twice the line count: 100 lines grow it from 16
        // to 256. The table is thus at most half full, so a probe always meets an empty slot and
        // the endless loops below finish.
        std::size_t size = 16;
        while (size < 2 * lines.size()) size *= 2;
        slots_.assign(size, Slot{});
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::string_view text = TrimmedLineView(lines[k]);
            const std::size_t hash = std::hash<std::string_view>{}(text);
            // Masking with size - 1 equals a remainder because the size is a power of two; the
            // same mask wraps the probe from the last slot to the first.
            std::size_t at = hash & (slots_.size() - 1);
            for (;; at = (at + 1) & (slots_.size() - 1)) {
                Slot& slot = slots_[at];
                if (slot.place < 0) {
                    slot = Slot{hash, static_cast<int>(k)};
                    break;
                }
                // A repeated text stops here without taking a slot, so the first place wins: for
                // "A" followed by " A " the set holds place 0 alone. The hash is compared first to
                // avoid trimming and comparing most non-matching lines.
                if (slot.hash == hash && TrimmedLineView(lines_[static_cast<std::size_t>(slot.place)]) == text) break;
            }
        }
    }

    // The place of the first line with the line's trimmed text; -1 for none.
    int Find(std::string_view line) const
    {
        const std::string_view text = TrimmedLineView(line);
        const std::size_t hash = std::hash<std::string_view>{}(text);
        for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[at];
            // An empty slot ends the search, which is valid because entries are never removed from
            // the table.
            if (slot.place < 0) return -1;
            if (slot.hash == hash && TrimmedLineView(lines_[static_cast<std::size_t>(slot.place)]) == text)
                return slot.place;
        }
    }

private:
    struct Slot {
        std::size_t hash = 0;
        int place = -1;
    };
    // A reference, not a copy: the list must outlive the set and stay unchanged, since matches are
    // checked against its text at the stored places.
    const StringList& lines_;
    std::vector<Slot> slots_;
};

} // namespace

std::string CModelDocument::EditRefusal(const EditFileStruct& edit) const
{
    if (!WritesRecords(edit.LineType)) return std::string();
    // The edit's lines by their trimmed text, each marked once a line of the
    // file has that text.
    const TrimmedLineSet written(edit.Lines);
    // Marks sit at the first place of each distinct text, so a repeated line must be looked up
    // through Find rather than by its own index. Find cannot give -1 for the edit's own lines.
    std::vector<char> present(edit.Lines.size(), 0);
    file_->VisitAllLines([&](std::string_view line) {
        if (const int found = written.Find(line); found >= 0) present[static_cast<std::size_t>(found)] = 1;
    });
    // The lines the edit takes away (gathered when a new line first fails): a
    // failure one of them had already is not the edit's doing.
    StringList replacedLines;
    // Gathering costs another pass over the file, so it waits for the first failing line and is
    // done at most once per call.
    bool replacedGathered = false;
    for (std::size_t k = 0; k < edit.Lines.size(); ++k) {
        const std::string& line = edit.Lines[k];
        // A line the file holds already was read with it; only what the edit writes anew is tested.
        if (present[static_cast<std::size_t>(written.Find(line))]) continue;
        std::string message = WrittenLineRefusal(line);
        if (message.empty()) continue;
        if (!replacedGathered) {
            file_->VisitAllLines([&](std::string_view old) {
                if (written.Find(old) < 0) replacedLines.emplace_back(old);
            });
            replacedGathered = true;
        }
        // The failure is forgiven when some gathered line of the same kind makes the two-argument
        // test pass. Kinds are compared with leading blanks removed, so indentation does not
        // matter.
        const bool hadIt = std::any_of(replacedLines.begin(), replacedLines.end(), [&](const std::string& old) {
            return ClassifyLine(TrimLeft(old)) == ClassifyLine(TrimLeft(line)) && WrittenLineRefusal(line, old).empty();
        });
        // The first line that fails without such an excuse decides the result; later lines are not
        // tested.
        if (!hadIt) return message;
    }
    return std::string();
}

bool CModelDocument::EditFile(EditFileStruct& edit)
{
    // Every writer's line passes the input check's test of its kind before
    // anything changes: the model would refuse it at the next open.
    if (const std::string refusal = EditRefusal(edit); !refusal.empty()) {
        ShowMessage("%s", refusal.c_str());
        return false;
    }
    LogMessage("CQUARB9Doc::EditFile - stopping model checker and analysis");
    // The workers are stopped before the store is asked, so they have been stopped even when the
    // store then refuses the edit.
    BeforeModelChange();
    LogMessage("CQUARB9Doc::EditFile - saving undo information");
    // Taken before the store changes, since it copies the store's current lines, but held back
    // from the undo list until the edit has succeeded.
    std::unique_ptr<CUndoInfo> snapshot = MakeUndoSnapshot();
    LogMessage("CQUARB9Doc::EditFile - saving file changes");
    // A refused edit changed nothing: its snapshot would only repeat the model,
    // and keeping it would push the oldest one out.
    if (!file_->EditFile(&edit)) return false;
    PushUndoSnapshot(std::move(snapshot));
    LogMessage("CQUARB9Doc::EditFile - SetModifiedFlag(TRUE)");
    modified_ = true;
    LogMessage("CQUARB9Doc::EditFile - processing event - EVENT_EDITFILE");
    // The listeners get the address of the caller's own edit, cast to an integer; it is good only
    // as long as the caller keeps that object.
    Raise(EVENT_EDITFILE, reinterpret_cast<std::intptr_t>(&edit));
    LogMessage("CQUARB9Doc::EditFile - completed");
    return true;
}

void CModelDocument::SaveUndoInfo() { PushUndoSnapshot(MakeUndoSnapshot()); }

void CModelDocument::PushUndoSnapshot(std::unique_ptr<CUndoInfo> snapshot)
{
    // The newest snapshot is at the front and the oldest falls off the back: with 20 held, one
    // more push drops the oldest.
    undo_.push_front(std::move(snapshot));
    while (undo_.size() > kMaxUndoSteps) undo_.pop_back();
}

std::unique_ptr<CUndoInfo> CModelDocument::MakeUndoSnapshot() const
{
    auto snapshot = std::make_unique<CUndoInfo>();
    file_->GetAllLines(snapshot->Lines);
    // The pane's state is read only if a pane is set and, where there is an update manager, its
    // edit slot is filled. Otherwise the snapshot holds just the lines.
    const bool paneOpen = editPane_ && (!updates_ || updates_->Slot(SLOT_EDIT) != nullptr);
    if (paneOpen) {
        editPane_->GetModelTreeState(snapshot->TreeStates);
        snapshot->GridTopRow = editPane_->GetGridTopIndex();
        editPane_->GetSelectedRows(snapshot->SelectedRows);
    }
    return snapshot;
}

void CModelDocument::ClearUndoInfo() { undo_.clear(); }

bool CModelDocument::Undo()
{
    if (undo_.empty()) return false;
    // The undo of one element list's edit puts that list back in the open
    // store, which makes the store and the model a read of the snapshot would
    // (and keeps the records of the body's other lists); any other snapshot
    // is read whole.
    // What a fresh model would not carry over from this one is dropped first:
    // the automatic-restraints and analysis flags, the analysis and the CVA runs.
    const auto asFreshModel = [this] {
        BeforeModelChange();
        model_->AutoRestraints = 0;
        model_->AnalysisComplete = 0;
        model_->AnalysisEngine = std::make_unique<CAnalysis>();
        // The new analysis object is tied to the model by hand, because the model it works for is
        // the one being kept.
        model_->AnalysisEngine->Model = model_.get();
        model_->RandomData = std::make_unique<CRandom>();
    };
    // asFreshModel is handed over for the store to call when it restores in place. On false the
    // snapshot is parsed into a fresh pair, and there Replace does the stopping.
    if (!file_->RestoreListLines(undo_.front()->Lines, asFreshModel)) {
        StringList lines;
        lines.reserve(undo_.front()->Lines.size() + 1);
        lines.push_back(kModelFileHeader);
        lines.insert(lines.end(), undo_.front()->Lines.begin(), undo_.front()->Lines.end());
        auto model = std::make_unique<CModelData>();
        auto file = std::make_unique<CModelFile>(model.get());
        // The snapshot is still at the front of the list here, so a failed parse loses neither it
        // nor the current model.
        if (!file->ParseFileLines(lines)) return false;
        Replace(std::move(model), std::move(file));
    }
    modified_ = true;
    // Moved out of the list before the event, so listeners see the reduced count, while the local
    // owner keeps the snapshot alive until this method returns.
    std::unique_ptr<CUndoInfo> snapshot = std::move(undo_.front());
    undo_.pop_front();
    Raise(EVENT_UNDO, reinterpret_cast<std::intptr_t>(snapshot.get()));
    return true;
}

// ---------------------------------------------------------------- whole-model rewrites

std::string CModelDocument::EditCopyPath() const
{
    if (path_.empty()) return std::string();
    fs::path copy = path_;
    // The extension is compared in lower case: "tower.quarb" gives "tower.qrw", while "tower.QRW"
    // gives "tower.edit.qrw".
    if (ToLower(copy.extension().string()) == ".qrw") copy.replace_extension(".edit.qrw");
    else copy.replace_extension(".qrw");
    return copy.string();
}

bool CModelDocument::WriteEditCopy(std::string& copyPath)
{
    copyPath = EditCopyPath();
    if (copyPath.empty()) {
        ShowMessage("The edit file could not be displayed. No file name was available to edit. Save the model and "
                    "try again.");
        return false;
    }
    try {
        // A failed write arrives as an exception and is turned into a message and false. copyPath
        // has been set by then, so callers must go by the return value.
        WriteFileAtomically(copyPath, file_->GetFileText());
    } catch (const std::exception&) {
        ShowMessage("The edit file could not be displayed. The edit file could not be created.");
        return false;
    }
    return true;
}

bool CModelDocument::Reload(const std::function<bool(CModelFile&)>& read)
{
    auto model = std::make_unique<CModelData>();
    auto file = std::make_unique<CModelFile>(model.get());
    // Stays set until after EVENT_RELOADFILE has been raised, so a listener can tell through
    // IsReloading that the event belongs to a reload.
    reloading_ = true;
    TraceSerializeBegin("Loading");
    const bool ok = read(*file);
    if (!ok) {
        reloading_ = false;
        return false;
    }
    // Must come after the read has succeeded, or a failed reload would push out the oldest
    // snapshot, and before Replace, because it copies the lines of the model being replaced.
    SaveUndoInfo();
    Replace(std::move(model), std::move(file));
    modified_ = true;
    LogMessage("CQUARB9Doc::Serialize 2");
    Raise(EVENT_RELOADFILE);
    LogMessage("CQUARB9Doc::Serialize 3");
    TraceSerializeDone();
    reloading_ = false;
    return true;
}

bool CModelDocument::ReloadFromFile(const std::string& copyPath)
{
    // The copy's path goes no further than this read: path_ and stamp_ still describe the model's
    // own file, so a later Save compares and writes that one.
    if (Reload([&copyPath](CModelFile& file) { return file.LoadFile(copyPath); })) return true;
    ShowMessage("The edit file could not be loaded.");
    return false;
}

bool CModelDocument::ReloadFromLines(const StringList& lines)
{
    StringList withHeader;
    withHeader.reserve(lines.size() + 1);
    withHeader.push_back(kModelFileHeader);
    withHeader.insert(withHeader.end(), lines.begin(), lines.end());
    return Reload([&withHeader](CModelFile& file) { return file.ParseFileLines(withHeader); });
}

// ---------------------------------------------------------------- queries

void CModelDocument::GetSectionList(const CModelDocument* document, const std::string& shapeCode, StringList* list)
{
    if (!list) return;
    const int shapeType = SectionCodeToType(shapeCode);
    // MSE and MDE are the two shape codes that ask for the metric list; any other code passes 0.
    const int metric = shapeCode == "MSE" || shapeCode == "MDE" ? 1 : 0;
    if (document) {
        document->model_->GetSectionList(shapeType, metric, *list);
        return;
    }
    // Cleared before the database is looked for, so without one the caller gets an empty list
    // rather than old entries.
    list->clear();
    if (const CSectionDataV9* database = GetSectionDatabase()) database->ListSectionsByType(shapeType, *list, 0, metric);
}

void CModelDocument::GetMaterialList(StringList& list) const
{
    list = MaterialListOf(*model_);
}

void CModelDocument::GetFileStrings(int config, int section, StringList& list) const
{
    LogMessage("CQUARB9Doc::GetFileStrings(int Config = %d, int Section = %d, CStringList *pFileStringList)", config,
               section);
    file_->GetFileStrings(config, section, list);
}

void CModelDocument::GetFileViews(int config, int section, std::vector<std::string_view>& list) const
{
    // The lines as views in place of copies: the trace is that of the copying read it stands for.
    LogMessage("CQUARB9Doc::GetFileStrings(int Config = %d, int Section = %d, CStringList *pFileStringList)", config,
               section);
    // Copies no text, so the views must be dropped before the store is edited or replaced.
    file_->GetFileViews(config, section, list);
}

ModelTreeNode CModelDocument::BuildTree() const
{
    ModelTreeNode root{"Model", 0, 0, {}};
    root.Children.push_back({"Options", 0, kSectionOption, {}});
    root.Children.push_back({"Comments", 0, kSectionComment, {}});
    root.Children.push_back({"Load Cases", 0, kSectionLoadCase, {}});
    root.Children.push_back({"Sections", 0, kSectionSection, {}});
    root.Children.push_back({"Materials", 0, kSectionMaterial, {}});
    ModelTreeNode bodies{"Bodies", 0, kSectionBody, {}};
    static const std::pair<const char*, int> kBodyLists[] = {
        {"Joints", kSectionJoint},        {"Wire Attachments", kSectionWireAttachment},
        {"Members", kSectionMember},      {"Plates", kSectionPlate},
        {"Member Groups", kSectionMemberGroup}, {"Wind Panels", kSectionWindPanel},
        {"Supports", kSectionSupport},    {"Ladders", kSectionLadder},
        {"Platforms", kSectionPlatform},  {"Joint Loads", kSectionJointLoad},
        {"VString Loads", kSectionVStringLoad}, {"Wire Loads", kSectionWireLoad},
    };
    // Bodies are numbered from 1, because body 0 in a node stands for lines of the whole model.
    // With no bodies the "Bodies" node is still there, without children.
    for (int b = 1; b <= file_->BodySetCount(); ++b) {
        const CBodyData* data = file_->GetBodyData(b);
        ModelTreeNode body{data ? data->BodyLine : "Body", b, kSectionBody, {}};
        for (const auto& [title, section] : kBodyLists) body.Children.push_back({title, b, section, {}});
        // push_back copies the node, so its children are added first; for the same reason "Bodies"
        // joins the root only after this loop.
        bodies.Children.push_back(body);
    }
    root.Children.push_back(bodies);
    root.Children.push_back({"Legs", 0, kSectionLeg, {}});
    root.Children.push_back({"Component Configurations", 0, kSectionComponentConfiguration, {}});
    return root;
}

StringList CModelDocument::LinesOf(const ModelTreeNode& node) const
{
    StringList lines;
    // The root node carries section 0 and is a mere heading, so it gives an empty list without
    // asking the store.
    if (node.Section == 0) return lines;
    file_->GetFileStrings(node.Body, node.Section, lines);
    return lines;
}
