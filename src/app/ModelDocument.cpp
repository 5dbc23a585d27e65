#include "app/ModelDocument.h"

#include "model/ModelData.h"
#include "model/Resources.h"
#include "model/TextFiles.h"
#include "modelfile/CheckModelFile.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"

CModelDocument::CModelDocument()
    : model_(std::make_unique<CModelData>()), file_(std::make_unique<CModelFile>(model_.get()))
{
    SetActiveDoc(this);
}

CModelDocument::~CModelDocument()
{
    BeforeModelChange();
    if (GetActiveDoc() == this) SetActiveDoc(nullptr);
}

void CModelDocument::BeforeModelChange()
{
    if (beforeChange_) beforeChange_();
}

void CModelDocument::Replace(std::unique_ptr<CModelData> model, std::unique_ptr<CModelFile> file)
{
    // The store is dropped before the model it borrows.
    file_ = std::move(file);
    model_ = std::move(model);
}

bool CModelDocument::Open(const std::string& path, ModelFileCheckResult& check)
{
    BeforeModelChange();
    auto model = std::make_unique<CModelData>();
    auto file = std::make_unique<CModelFile>(model.get());
    if (!file->LoadFile(path)) return false;
    Replace(std::move(model), std::move(file));
    path_ = path;
    check = CheckModelFile(path);
    return true;
}

bool CModelDocument::New()
{
    BeforeModelChange();
    StringList lines;
    if (!LoadResourceLines(IDR_NEW_MODEL_TEMPLATE, lines)) return false;
    auto model = std::make_unique<CModelData>();
    auto file = std::make_unique<CModelFile>(model.get());
    if (!file->ParseFileLines(lines)) return false;
    Replace(std::move(model), std::move(file));
    path_.clear();
    return true;
}

bool CModelDocument::Save(const std::string& path)
{
    if (!file_->SaveFile(path)) return false;
    path_ = path;
    AddRecentFile(path);
    return true;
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
    for (int b = 1; b <= file_->BodySetCount(); ++b) {
        const CBodyData* data = file_->GetBodyData(b);
        ModelTreeNode body{data ? data->BodyLine : "Body", b, kSectionBody, {}};
        for (const auto& [title, section] : kBodyLists) body.Children.push_back({title, b, section, {}});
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
    if (node.Section == 0) return lines;
    file_->GetFileStrings(node.Body, node.Section, lines);
    return lines;
}
