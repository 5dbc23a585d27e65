#pragma once
// The one open model of the program: the model file's lines (the master copy),
// the model rebuilt from them, the file's path, the modified flag and the undo
// snapshots (at most 20, newest first). It opens, creates and saves models,
// applies every edit as replacement lines (EditFile) and undoes them, reloads
// the model from rewritten lines (edit and wait, remap, the leg rewrite), and
// lists the model as a tree of line groups for the browser.
//
// Lives on the user-interface thread, owned by the application object. Before
// the model is replaced or changed the document raises the stop event and calls
// the hook its owner gave, so no worker reads a model that changes. Every read
// (open, reload, undo) goes into a fresh store and model that are taken only
// when the read succeeded: a refused file leaves the model, the path, the
// modified flag and the undo list as they were.

#include "app/UndoInfo.h"
#include "model/Common.h"
#include "model/SafeFile.h"
#include "model/Services.h"
#include "model/UpdateEvents.h"
#include "modelfile/CheckModelFile.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CModelData;
class CModelFile;
class CUpdateManager;
struct EditFileStruct;

// One node of the model tree: a title and the lines it lists (body 0 for the
// lines that belong to the whole model).
struct ModelTreeNode {
    std::string Title;
    int Body = 0;
    int Section = 0;
    std::vector<ModelTreeNode> Children;
};

inline constexpr std::size_t kMaxUndoSteps = 20;

class CModelDocument : public IActiveDocument {
public:
    CModelDocument();
    ~CModelDocument() override;
    CModelDocument(const CModelDocument&) = delete;
    CModelDocument& operator=(const CModelDocument&) = delete;

    std::string GetPathName() const override { return path_; }
    // The file name shown in the title bar; "Untitled" for a model never saved.
    std::string GetTitle() const;

    // Called before the model is replaced or changed (the owner stops its workers).
    void SetBeforeModelChange(std::function<void()> hook) { beforeChange_ = std::move(hook); }
    // Where the document raises its events; without one they go to RaiseUpdateEvent.
    void SetUpdateManager(CUpdateManager* updates) { updates_ = updates; }
    // Whether the document's models keep a copy of each body's element lists
    // as read when the body is first generated (CModelData::KeepReadLists), so
    // that an edit of one list after the body was generated reads only that
    // list again. On unless turned off; applies to the open model and every
    // model the document reads after. Every model the document holds frees
    // what a rebuild drops on the release thread (CModelData::ReleaseInBackground).
    void SetKeepReadLists(bool keep);
    // The edit pane's state for undo snapshots; null when the pane is not open.
    void SetEditPaneState(IEditPaneState* pane) { editPane_ = pane; }

    // ---- new, open, save
    // Reads a model file and runs the input-file checker on it (which asks,
    // through the message service, whether to show the errors it found). A file
    // without write permission is opened only when the user agrees to change
    // it. The model read is kept, with its path, even when the checker lists
    // errors (check.passed false). False when nothing was read (refused,
    // unreadable, empty, or rejected by the store): nothing changed then.
    bool Open(const std::string& path, ModelFileCheckResult& check);
    // A new model from the embedded template (the open model stays on failure).
    bool New();
    // A model recovered after a crash: its text read as the file at modelPath
    // would be, kept as a modified document under that path (empty: never
    // saved), so the user decides where it is saved. False when it was refused.
    bool OpenRecovered(const std::string& modelPath, const std::string& text);
    // Writes the model; on success the document takes the path and is
    // unmodified, and the hook set with SetAfterSave hears of the path. A save
    // to the model's own file that changed on disk since the document read or
    // last wrote it (another program, another copy of this one) first asks
    // kFileChangedOnDiskQuestion; No writes nothing and gives false.
    bool Save(const std::string& path);
    // Called after every successful save with the path written (the window
    // layer puts it at the head of the recent documents).
    void SetAfterSave(std::function<void(const std::string&)> hook) { afterSave_ = std::move(hook); }
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    // Before the document closes or is replaced: for a modified model asks
    // "Save changes to <title>?" (Yes, No, Cancel). Yes saves to the model's path,
    // or to the path askSavePath returns for a model never saved (empty: cancelled).
    // True when the document may go.
    bool SaveModified(const std::function<std::string()>& askSavePath = {});

    // ---- edits and undo
    // Stops the workers, keeps an undo snapshot, applies the edit, marks the
    // document modified and raises EVENT_EDITFILE with the edit. False when the
    // store refused the edit, or a line it writes fails the input check (the
    // message shown): nothing changed and no snapshot was kept.
    bool EditFile(EditFileStruct& edit);
    // "" when every line the edit writes anew passes the input check's test of
    // its kind; else the message that refuses the edit (EditFile shows it and
    // changes nothing).
    std::string EditRefusal(const EditFileStruct& edit) const;
    void SaveUndoInfo();
    void ClearUndoInfo();
    // The newest snapshot's lines become the model again; the edit pane hears of
    // it with EVENT_UNDO and the snapshot, which is then dropped. False when there
    // is nothing to undo or the snapshot could not be read.
    bool Undo();
    std::size_t UndoCount() const { return undo_.size(); }
    const CUndoInfo* UndoSnapshot(std::size_t index) const { return index < undo_.size() ? undo_[index].get() : nullptr; }

    // ---- whole-model rewrites
    // The copy beside the model that edit and wait, remap and the leg rewrite
    // write and read back: the model's path with ".qrw"; a model whose own file
    // ends in ".qrw" gets "<name>.edit.qrw", so the copy is never the model file.
    // Empty for a model never saved.
    std::string EditCopyPath() const;
    // Writes the model to EditCopyPath; false (with the message shown) when the
    // model has no path or the copy could not be written.
    bool WriteEditCopy(std::string& copyPath);
    // Reloads the model from an edited copy or from rewritten lines (without the
    // version header): an undo snapshot first, then EVENT_RELOADFILE; the path
    // stays the model's and the document is modified. On failure ("The edit file
    // could not be loaded." for a copy) the model, path, modified flag and undo
    // list are exactly as before.
    bool ReloadFromFile(const std::string& copyPath);
    bool ReloadFromLines(const StringList& lines);
    bool IsReloading() const { return reloading_; }

    // ---- queries
    // The descriptions of the steel sections of one shape code; without a
    // document those of the section database. A null list does nothing.
    static void GetSectionList(const CModelDocument* document, const std::string& shapeCode, StringList* list);
    // The material table's materials, then the model's own, as "%d - %s".
    void GetMaterialList(StringList& list) const;
    void GetFileStrings(int config, int section, StringList& list) const;
    // The same lines as views into the store, valid until the next edit.
    void GetFileViews(int config, int section, std::vector<std::string_view>& list) const;

    CModelData& Model() { return *model_; }
    CModelFile& File() { return *file_; }

    // ---- private copies for workers
    // The model read again from the store's lines into a fresh store and model
    // that no window sees (a worker's own). False when the lines could not be
    // read again.
    bool CopyModel(std::unique_ptr<CModelData>& model, std::unique_ptr<CModelFile>& file) const;
    // A model read from the same lines (a worker's analysed copy) takes the open
    // model's place, and model and file then hold the one it replaced; path,
    // modified flag and undo snapshots stay. Raises nothing: the owner announces
    // it. Only while no worker reads the model; nulls change nothing.
    void SwapModel(std::unique_ptr<CModelData>& model, std::unique_ptr<CModelFile>& file);

    ModelTreeNode BuildTree() const;
    StringList LinesOf(const ModelTreeNode& node) const;

private:
    void BeforeModelChange();
    void Raise(UpdateEvent event, std::intptr_t param = 0);
    void Replace(std::unique_ptr<CModelData> model, std::unique_ptr<CModelFile> file);
    // The document's way with the model it holds: read lists kept as set, dropped
    // records freed on the release thread.
    void AdoptModel();
    bool Reload(const std::function<bool(CModelFile&)>& read);
    std::unique_ptr<CUndoInfo> MakeUndoSnapshot() const;
    void PushUndoSnapshot(std::unique_ptr<CUndoInfo> snapshot);

    std::function<void()> beforeChange_;
    std::function<void(const std::string&)> afterSave_;
    CUpdateManager* updates_ = nullptr;
    IEditPaneState* editPane_ = nullptr;
    std::unique_ptr<CModelData> model_;
    std::unique_ptr<CModelFile> file_;
    std::string path_;
    // The model file as this document last read or wrote it.
    FileStamp stamp_;
    bool modified_ = false;
    bool keepReadLists_ = true;
    bool reloading_ = false;
    std::deque<std::unique_ptr<CUndoInfo>> undo_;
};
