#pragma once
// The one open model of the program: the model file's lines (the master copy)
// and the model rebuilt from them, with the file's path. It opens, creates and
// saves models and lists the model as a tree of line groups for the browser.
//
// Lives on the user-interface thread; the analysis worker reads its model only
// while no edit runs (opening or creating a model first stops the worker).

#include "model/Common.h"
#include "model/Services.h"
#include "modelfile/CheckModelFile.h"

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

    // Reads a model file and runs the input-file checker on it (which asks, through
    // the message service, whether to show the errors it found). The model read is
    // kept even when the checker lists errors. False when the file could not be read.
    bool Open(const std::string& path, ModelFileCheckResult& check);
    // A new model from the embedded template.
    bool New();
    bool Save(const std::string& path);

    CModelData& Model() { return *model_; }
    CModelFile& File() { return *file_; }

    ModelTreeNode BuildTree() const;
    StringList LinesOf(const ModelTreeNode& node) const;

private:
    std::unique_ptr<CModelData> model_;
    std::unique_ptr<CModelFile> file_;
    std::string path_;
};
