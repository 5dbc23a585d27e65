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
    if (GetActiveDoc() == this) SetActiveDoc(nullptr);
}

bool CModelDocument::Open(const std::string& path, ModelFileCheckResult& check)
{
    file_->Clear();
    if (!file_->LoadFile(path)) return false;
    path_ = path;
    check = CheckModelFile(path);
    return true;
}

bool CModelDocument::New()
{
    file_->Clear();
    StringList lines;
    if (!LoadResourceLines(IDR_NEW_MODEL_TEMPLATE, lines)) return false;
    path_.clear();
    return file_->ParseFileLines(lines);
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
