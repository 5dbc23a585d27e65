#pragma once
// The one open model of the program: the model file's lines (the master copy)
// and the model rebuilt from them, with the file's path. It opens, creates and
// saves models and lists the model as a tree of line groups for the browser.
//
// Lives on the user-interface thread, owned by the application object. The
// workers read its model only while no edit runs: before the model is replaced
// the document calls the hook its owner gave (which stops both workers).
// Open and New read into a fresh store and model and take them only when that
// succeeded, so a refused file leaves the open model and its path as they were.

#include "model/Common.h"
#include "model/Services.h"
#include "modelfile/CheckModelFile.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CModelData;
class CModelFile;

// One node of the model tree: a title and the lines it lists (body 0 for the
// lines that belong to the whole model).
struct ModelTreeNode {
    std::string Title;
    int Body = 0;
    int Section = 0;
    std::vector<ModelTreeNode> Children;
};

class CModelDocument : public IActiveDocument {
public:
    CModelDocument();
    ~CModelDocument() override;
    CModelDocument(const CModelDocument&) = delete;
    CModelDocument& operator=(const CModelDocument&) = delete;

    std::string GetPathName() const override { return path_; }

    // Called before the model is replaced or changed (the owner stops its workers).
    void SetBeforeModelChange(std::function<void()> hook) { beforeChange_ = std::move(hook); }

    // Reads a model file and runs the input-file checker on it (which asks, through
    // the message service, whether to show the errors it found). The model read is
    // kept even when the checker lists errors. False when the file could not be
    // read: the model, the store and the path are then those of before.
    bool Open(const std::string& path, ModelFileCheckResult& check);
    // A new model from the embedded template (the open model stays on failure).
    bool New();
    bool Save(const std::string& path);

    CModelData& Model() { return *model_; }
    CModelFile& File() { return *file_; }

    ModelTreeNode BuildTree() const;
    StringList LinesOf(const ModelTreeNode& node) const;

private:
    void BeforeModelChange();
    void Replace(std::unique_ptr<CModelData> model, std::unique_ptr<CModelFile> file);

    std::function<void()> beforeChange_;
    std::unique_ptr<CModelData> model_;
    std::unique_ptr<CModelFile> file_;
    std::string path_;
};
