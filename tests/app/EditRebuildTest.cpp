// After an edit of one element list the model keeps the records of the body's
// other lists instead of reading their lines again, from the body itself when
// it was never generated, or from the copy of its lists taken when generation
// first changed it. Whatever is kept, the model must be the one a whole read of
// the edited lines gives: every body's records as read, then every component
// configuration generated from them.

#include "app/ModelDocument.h"
#include "model/BackgroundRelease.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"
#include "model/ModelHeader.h"
#include "model/ModelRecords.h"
#include "model/RecordPool.h"
#include "model/ReferenceData.h"
#include "model/Services.h"
#include "modelfile/EditFileStruct.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string_view>

namespace {

const std::string kTower = std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb";

// Where a label map or index table points: the record's place in its list
// (0 for a record not in it).
template <class Array, class Record>
int PlaceOf(const Array& records, const Record* record)
{
    for (int i = 1; i <= records.Count(); ++i)
        if (records.Get(i) == record) return i;
    return 0;
}

template <class Array>
void WriteSourceLines(std::ostringstream& out, const char* title, const Array& records)
{
    out << title << ' ' << records.Count() << '\n';
    for (const auto& record : records) out << std::string_view(record->SourceLine) << '\n';
}

// Every record of every body as read, before anything is generated.
std::string ReadRecords(CModelData& model)
{
    std::ostringstream out;
    out.precision(17);
    out << "load cases";
    for (const std::string& label : model.LoadCaseLabels) out << " |" << label;
    out << "\ncounts " << model.BodyCount() << ' ' << model.LegCount() << ' ' << model.InsulatorCount() << ' '
        << model.ComponentConfigurationCount() << ' ' << model.LoadCaseCount() << ' ' << model.ConfigurationCount()
        << " ADF " << model.ADF << " restraints " << model.TranslationalRestraints << model.RotationalRestraints
        << model.AutoRestraints << " analysed " << model.AnalysisComplete << '\n';
    for (int b = 1; b <= model.BodyCount(); ++b) {
        const CBody& body = *model.Bodies.Get(b);
        out << "body " << body.BodyNumber << ' ' << body.Name << " recovers " << body.RecoverBody << " flags "
            << body.HasIT << body.HasTemp << body.HasTensionOnlyGroup << body.HasSecondaryGroup << " highest "
            << body.HighestJointLabel << " maps " << body.MemberMap.size() << ' ' << body.MemberGroupMap.size() << '\n';
        for (const auto& joint : body.Joints)
            out << "J " << joint->Joint << ' ' << joint->BodyNumber << ' ' << joint->X << ' ' << joint->Y << ' '
                << joint->Z << ' ' << joint->ICD << ' ' << joint->FullyDefined << ' '
                << std::string_view(joint->SourceLine) << '\n';
        for (std::uint16_t label = 0; label < body.JointIndex.size(); ++label)
            if (body.JointIndex[label]) out << "JI " << label << ' ' << body.JointIndex[label] << '\n';
        for (const auto& member : body.Members)
            out << "M " << member->Member << ' ' << member->BodyNumber << ' ' << member->JtA << ' ' << member->JtB << ' '
                << member->IQ << ' ' << member->PS << ' ' << member->IT << ' ' << member->Temp << ' '
                << std::string_view(member->SourceLine) << '\n';
        // The label maps point into the body's own lists, at the record a read
        // files under each label.
        for (const auto& [label, member] : body.MemberMap)
            if (PlaceOf(body.Members, member) == 0 || member->Member != label) out << "MM stray " << label << '\n';
        for (const auto& member : body.Members)
            out << "MM " << member->Member << ' ' << PlaceOf(body.Members, body.MemberMap.at(member->Member)) << '\n';
        for (const auto& [label, group] : body.MemberGroupMap)
            if (PlaceOf(body.MemberGroups, group) == 0 || group->MemberGroup != label)
                out << "GM stray " << label << '\n';
        for (const auto& group : body.MemberGroups)
            out << "GM " << group->MemberGroup << ' '
                << PlaceOf(body.MemberGroups, body.MemberGroupMap.at(group->MemberGroup)) << '\n';
        WriteSourceLines(out, "wire attachments", body.WireAttachments);
        WriteSourceLines(out, "plates", body.Plates);
        WriteSourceLines(out, "member groups", body.MemberGroups);
        WriteSourceLines(out, "wind panels", body.WindPanels);
        WriteSourceLines(out, "supports", body.Supports);
        out << "support index";
        for (std::uint16_t index : body.SupportIndex) out << ' ' << index;
        out << '\n';
        WriteSourceLines(out, "ladders", body.Ladders);
        WriteSourceLines(out, "platforms", body.Platforms);
        for (const auto& load : body.JointLoads) out << "JL " << load->JointLoad << ' ' << load->Joint << '\n';
        out << "joint load index " << body.JointLoadIndex.size() << '\n';
        WriteSourceLines(out, "V-string loads", body.VStringLoads);
        WriteSourceLines(out, "wire loads", body.WireLoads);
    }
    return out.str();
}

// Every component configuration generated, as the plot and the analysis see it.
std::string GeneratedConfigurations(CModelData& model)
{
    std::ostringstream out;
    out.precision(17);
    for (int n = 1; n <= model.ComponentConfigurationCount(); ++n) {
        CConfig* config = model.GetComponentConfigurationConfig(n);
        if (!config) {
            out << "configuration " << n << " not generated\n";
            continue;
        }
        out << "configuration " << n << ' ' << config->JointCount() << ' ' << config->MemberCount() << ' '
            << config->MemberGroupCount() << ' ' << config->SupportCount() << ' ' << config->JointLoadCount() << ' '
            << config->WireLoadCount() << ' ' << config->WindPanelCount() << ' ' << config->LowestElevation << '\n';
        for (const auto& joint : config->Joints)
            out << "J " << joint->Joint << ' ' << joint->X << ' ' << joint->Y << ' ' << joint->Z << ' '
                << joint->BraceLevel << '\n';
        for (const auto& member : config->Members)
            out << "M " << member->Member << ' ' << member->JtA << ' ' << member->JtB << ' ' << member->Length << ' '
                << member->Weight << ' ' << (member->MemberGroup ? member->MemberGroup->MemberGroup : "-") << '\n';
    }
    return out.str();
}

// The text, the records read and the configurations generated of two models.
void ExpectSameModel(CModelFile& file, CModelData& model, CModelFile& wholeFile, CModelData& whole)
{
    EXPECT_EQ(file.GetFileText(), wholeFile.GetFileText());
    EXPECT_EQ(ReadRecords(model), ReadRecords(whole));
    EXPECT_EQ(GeneratedConfigurations(model), GeneratedConfigurations(whole));
}

// The document against a fresh read of its lines (what an Undo read whole
// gives). A document whose bodies have been generated since its last rebuild
// no longer holds the records as read: then only the text and the generated
// configurations are compared.
void ExpectSameAsRead(CModelDocument& doc, bool generatedSince = false)
{
    StringList lines{kModelFileHeader};
    doc.File().GetAllLines(lines);
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.ParseFileLines(lines));
    if (!generatedSince) {
        ExpectSameModel(doc.File(), doc.Model(), file, model);
        return;
    }
    EXPECT_EQ(doc.File().GetFileText(), file.GetFileText());
    EXPECT_EQ(GeneratedConfigurations(doc.Model()), GeneratedConfigurations(model));
}

// What the window's plot and the analysis generate between edits: every body
// and every component configuration.
void GenerateAll(CModelDocument& doc)
{
    EXPECT_NE(doc.Model().GetBody(doc.Model().BodyCount()), nullptr);
    for (int n = 1; n <= doc.Model().ComponentConfigurationCount(); ++n)
        EXPECT_NE(doc.Model().GetComponentConfigurationConfig(n), nullptr) << "configuration " << n;
}

// A second document given the same edits, each rebuilding the model from
// every line: it keeps no copy of the lists read, and its bodies are all
// generated before each edit, so no list is kept.
struct WholeRebuild {
    WholeRebuild() { doc.SetKeepReadLists(false); }
    CModelDocument doc;
    bool Edit(EditFileStruct edit)
    {
        EXPECT_NE(doc.Model().GetBody(doc.Model().BodyCount()), nullptr);
        const bool done = doc.EditFile(edit);
        EXPECT_EQ(doc.File().CarriedListCount(), 0);
        return done;
    }
    void ExpectSame(CModelDocument& other) { ExpectSameModel(other.File(), other.Model(), doc.File(), doc.Model()); }
    // The text and the records read, generating nothing (so that the next
    // edit of either may keep lists).
    void ExpectSameRecords(CModelDocument& other)
    {
        EXPECT_EQ(other.File().GetFileText(), doc.File().GetFileText());
        EXPECT_EQ(ReadRecords(other.Model()), ReadRecords(doc.Model()));
    }
};

StringList ListOf(CModelDocument& doc, int body, int section)
{
    StringList lines;
    doc.GetFileStrings(body, section, lines);
    return lines;
}

EditFileStruct ListEdit(EditOperation type, int body, StringList lines)
{
    EditFileStruct edit;
    edit.LineType = type;
    edit.Body = body;
    edit.Lines = std::move(lines);
    return edit;
}

// The edit made on the document (which takes it by reference).
bool Apply(CModelDocument& doc, EditFileStruct edit) { return doc.EditFile(edit); }

struct EditCase {
    const char* name;
    // Makes the edit from the open document; false when the store refuses it.
    std::function<EditFileStruct(CModelDocument&)> make;
    bool accepted;
    // Whether the body's other lists keep their records (none for an edit
    // that is not one element list, or a list holding lines of other kinds).
    bool keepsLists;
    // Whether its Undo puts the one list back in the open store and model
    // (every line of the snapshot filed where the store holds it).
    bool undoesInPlace;
    bool generateFirst = false;
};

std::vector<EditCase> EditCases()
{
    using enum EditOperation;
    return {
        {"a joint moved", [](CModelDocument& doc) {
             StringList joints = ListOf(doc, 1, 11);
             joints[2] = "Joint = 40; X = 6.25; Y = 6; Z = 50;";
             return ListEdit(Joints, 1, joints);
         }, true, true, true},
        {"joints in reverse order", [](CModelDocument& doc) {
             StringList joints = ListOf(doc, 1, 11);
             std::reverse(joints.begin(), joints.end());
             return ListEdit(Joints, 1, joints);
         }, true, true, true},
        {"a member added", [](CModelDocument& doc) {
             StringList members = ListOf(doc, 1, 13);
             members.push_back("Member = EXTRA; IQ = 15; JtA = 130; JtB = 140;");
             return ListEdit(Members, 1, members);
         }, true, true, true},
        {"a member deleted", [](CModelDocument& doc) {
             StringList members = ListOf(doc, 1, 13);
             members.erase(members.begin() + 3);
             return ListEdit(DeleteMembers, 1, members);
         }, true, true, true},
        {"a member group changed", [](CModelDocument& doc) {
             StringList groups = ListOf(doc, 1, 15);
             groups[0] = "Member Group = LEG1; MType = 3; Section = L8x8x5/8; Mat = 2; Eq = UC; Bolt = 3/4 "
                         "A394,8,1,1; Holes = 2; Design = DLEG;";
             return ListEdit(MemberGroupsGeneral, 1, groups);
         }, true, true, true},
        {"wire attachments of the second body", [](CModelDocument& doc) {
             StringList attachments = ListOf(doc, 2, 12);
             attachments.push_back("Wire Attachment = X-1; Type = S1; Jnt1 = 200;");
             return ListEdit(WireAttachments, 2, attachments);
         }, true, true, true},
        {"supports of the second body", [](CModelDocument& doc) {
             StringList supports = ListOf(doc, 2, 25);
             if (!supports.empty()) supports.pop_back();
             return ListEdit(DeleteSupports, 2, supports);
         }, true, true, true},
        {"wind panels", [](CModelDocument& doc) {
             StringList panels = ListOf(doc, 1, 22);
             panels.erase(panels.begin());
             return ListEdit(DeleteWindPanels, 1, panels);
         }, true, true, true},
        {"joint loads with one for every load case", [](CModelDocument& doc) {
             StringList loads = ListOf(doc, 1, 26);
             loads.insert(loads.begin(), "Joint Load = ALL; Joint = 140; FZ = -0.1;");
             loads.push_back("Joint Load = New Case; Joint = 150; FZ = -1;");
             return ListEdit(JointLoads, 1, loads);
         }, true, true, true},
        {"wire loads modified", [](CModelDocument& doc) {
             StringList loads = ListOf(doc, 1, 28);
             loads.resize(loads.size() / 2);
             return ListEdit(ModifyWireLoads, 1, loads);
         }, true, true, true},
        {"a member line among the joints", [](CModelDocument& doc) {
             StringList joints = ListOf(doc, 1, 11);
             joints.push_back("Member = ODD; IQ = 15; JtA = 10; JtB = 130;");
             return ListEdit(Joints, 1, joints);
         }, true, false, false},
        {"a BODY line among the members", [](CModelDocument& doc) {
             StringList members = ListOf(doc, 1, 13);
             members.insert(members.begin() + 5, "Body = Split;");
             return ListEdit(Members, 1, members);
         }, true, false, false},
        {"a joint the input check refuses", [](CModelDocument& doc) {
             StringList joints = ListOf(doc, 1, 11);
             joints[0] = "Joint = 10; X = nine; Y = 9; Z = 20;";
             return ListEdit(Joints, 1, joints);
         }, false, false, false},
        {"joints of a body already generated", [](CModelDocument& doc) {
             StringList joints = ListOf(doc, 1, 11);
             joints[1] = "Joint = 30; X = 7.5; Y = 7.5; Z = 36;";
             return ListEdit(Joints, 1, joints);
         }, true, true, true, true},
        {"joints of the second body, the first generated", [](CModelDocument& doc) {
             StringList joints = ListOf(doc, 2, 11);
             joints[0] = "Joint = 200; X = 10.5; Y = 10.5; Z = 4;";
             return ListEdit(Joints, 2, joints);
         }, true, true, true, true},
        {"an option line", [](CModelDocument& doc) {
             StringList options = ListOf(doc, 0, 1);
             options.push_back("ADF = 0.003");
             return ListEdit(Options, 0, options);
         }, true, false, false},
        {"load cases", [](CModelDocument& doc) {
             StringList cases = ListOf(doc, 0, 3);
             cases.pop_back();
             return ListEdit(DeleteLoadCases, 0, cases);
         }, true, false, false},
        {"component configurations", [](CModelDocument& doc) {
             StringList configurations = ListOf(doc, 0, 64);
             configurations.erase(configurations.begin());
             return ListEdit(DeleteComponentConfigurations, 0, configurations);
         }, true, false, false},
    };
}

class EditRebuild : public ::testing::Test {
protected:
    void SetUp() override { LoadReferenceData(); }
    ScopedFakeServices services;
};

// Each edit made on a document just read, then on one whose bodies and
// configurations were all generated before each step (as the window's plot
// does after every edit): the lists are kept the same in both.
TEST_F(EditRebuild, EveryEditGivesTheModelOfAWholeRead)
{
    for (const bool generated : {false, true}) {
        for (const EditCase& c : EditCases()) {
            SCOPED_TRACE(std::string(c.name) + (generated ? ", everything generated before each step" : ""));
            const auto prepare = [&](CModelDocument& doc) {
                if (generated) {
                    GenerateAll(doc);
                } else if (c.generateFirst) {
                    EXPECT_NE(doc.Model().GetBody(1), nullptr);
                }
            };
            CModelDocument doc;
            WholeRebuild whole;
            ModelFileCheckResult check;
            ASSERT_TRUE(doc.Open(kTower, check));
            ASSERT_TRUE(whole.doc.Open(kTower, check));
            prepare(doc);
            StringList before;
            doc.File().GetAllLines(before);
            EditFileStruct edit = c.make(doc);
            EXPECT_EQ(whole.Edit(edit), c.accepted);
            EXPECT_EQ(doc.EditFile(edit), c.accepted);
            StringList after;
            doc.File().GetAllLines(after);
            EXPECT_EQ(after != before, c.accepted);
            if (!c.accepted) {
                // Nothing changed, the copy of the lists read included: the
                // next edit keeps them and gives the model of a whole read.
                ExpectSameAsRead(doc, generated);
                prepare(doc);
                StringList joints = ListOf(doc, 1, 11);
                joints[4] = "Joint = 60; X = 3.5; Y = 3.5; Z = 80;";
                ASSERT_TRUE(Apply(doc, ListEdit(EditOperation::Joints, 1, joints)));
                EXPECT_EQ(doc.File().CarriedListCount(), 8);
                ExpectSameAsRead(doc);
                continue;
            }
            EXPECT_EQ(doc.File().CarriedListCount() > 0, c.keepsLists);
            whole.ExpectSame(doc);

            // Undo, after the comparison generated every configuration, gives
            // back the lines and the model of a whole read of them; the same
            // edit made again keeps the lists again.
            const CModelData* model = &doc.Model();
            prepare(doc);
            ASSERT_TRUE(doc.Undo());
            EXPECT_EQ(&doc.Model() == model, c.undoesInPlace);
            if (c.undoesInPlace) {
                EXPECT_EQ(doc.File().CarriedListCount() > 0, c.keepsLists);
            }
            StringList undone;
            doc.File().GetAllLines(undone);
            EXPECT_EQ(undone, before);
            ExpectSameAsRead(doc);
            CModelDocument again;
            ASSERT_TRUE(again.Open(kTower, check));
            prepare(again);
            EditFileStruct redo = c.make(again);
            ASSERT_TRUE(again.EditFile(redo));
            prepare(again);
            ASSERT_TRUE(again.Undo());
            prepare(again);
            EditFileStruct redoAfterUndo = c.make(again);
            ASSERT_TRUE(again.EditFile(redoAfterUndo));
            EXPECT_EQ(again.File().CarriedListCount() > 0, c.keepsLists);
            StringList redone;
            again.File().GetAllLines(redone);
            EXPECT_EQ(redone, after);
            WholeRebuild wholeAgain;
            ASSERT_TRUE(wholeAgain.doc.Open(kTower, check));
            ASSERT_TRUE(wholeAgain.Edit(c.make(wholeAgain.doc)));
            wholeAgain.ExpectSame(again);
        }
    }
}

// Edits one after another on the same body: a list with a line of another kind
// keeps the body from keeping lists until it is read again whole.
TEST_F(EditRebuild, EditsInTurnAndALineOfAnotherKind)
{
    using enum EditOperation;
    CModelDocument doc;
    WholeRebuild whole;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(kTower, check));
    ASSERT_TRUE(whole.doc.Open(kTower, check));
    const auto apply = [&](EditFileStruct edit) { return whole.Edit(edit) && doc.EditFile(edit); };
    StringList joints = ListOf(doc, 1, 11);
    joints[0] = "Joint = 10; X = 9.5; Y = 9; Z = 20;";
    ASSERT_TRUE(apply(ListEdit(Joints, 1, joints)));
    EXPECT_EQ(doc.File().CarriedListCount(), 8);
    // Its Undo, nothing generated since, keeps the other lists too.
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(whole.doc.Undo());
    EXPECT_EQ(doc.File().CarriedListCount(), 8);
    EXPECT_EQ(ListOf(doc, 1, 11)[0], "Joint = 10; X = 9; Y = 9; Z = 20;");
    ExpectSameAsRead(doc);
    ASSERT_TRUE(apply(ListEdit(Joints, 1, joints)));
    StringList members = ListOf(doc, 1, 13);
    members.pop_back();
    ASSERT_TRUE(apply(ListEdit(DeleteMembers, 1, members)));
    EXPECT_EQ(doc.File().CarriedListCount(), 8);
    whole.ExpectSameRecords(doc);

    StringList groups = ListOf(doc, 1, 15);
    groups.push_back("Joint = 999; X = 1; Y = 1; Z = 1;");
    ASSERT_TRUE(apply(ListEdit(MemberGroupsGeneral, 1, groups)));
    EXPECT_EQ(doc.File().CarriedListCount(), 0);
    whole.ExpectSameRecords(doc);
    joints = ListOf(doc, 1, 11);
    joints.pop_back();
    ASSERT_TRUE(apply(ListEdit(DeleteJoints, 1, joints)));
    EXPECT_EQ(doc.File().CarriedListCount(), 0) << "the group list still holds a joint line";
    whole.ExpectSameRecords(doc);
    // The second body's lists are all of their kinds, but a body of the file
    // that is not may already have moved what the model reads: whole reads.
    // No body has been generated since the last rebuild, so only the lines
    // of other kinds stop the lists being kept.
    StringList panels = ListOf(doc, 2, 22);
    ASSERT_TRUE(apply(ListEdit(WindPanels, 2, panels)));
    EXPECT_EQ(doc.File().CarriedListCount(), 0);
    whole.ExpectSame(doc);
}

// An Undo in place leaves the model as a fresh read of the snapshot would,
// even where the edits before it left what a rebuild does not reset.
TEST_F(EditRebuild, AnUndoInPlaceKeepsNothingAFreshReadWouldNot)
{
    using enum EditOperation;
    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(kTower, check));
    ASSERT_EQ(doc.Model().AutoRestraints, 1);
    // Without its Restraints item the line leaves the flag as the last read set it.
    StringList options = ListOf(doc, 0, 1);
    options[0] = "General Info = DC-S1 138 kV Double Circuit Suspension; SType = Standard; Stress = ASCE10;";
    EditFileStruct optionsEdit = ListEdit(Options, 0, options);
    ASSERT_TRUE(doc.EditFile(optionsEdit));
    doc.Model().AnalysisComplete = 1;
    StringList joints = ListOf(doc, 1, 11);
    joints[3] = "Joint = 50; X = 4.5; Y = 4.5; Z = 66;";
    EditFileStruct jointsEdit = ListEdit(Joints, 1, joints);
    ASSERT_TRUE(doc.EditFile(jointsEdit));
    const CModelData* model = &doc.Model();
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(&doc.Model(), model);
    EXPECT_EQ(doc.File().CarriedListCount(), 8);
    ExpectSameAsRead(doc);
}

// A document frees the records a rebuild drops on the release thread. Once
// that thread is done, after each edit and its Undo with everything generated
// again, the document holds as many joint and member records as a fresh read
// of its lines generated the same way (nothing of the dropped model is left,
// nothing the model still holds was freed) and gives the model of that read.
TEST_F(EditRebuild, TheRecordsARebuildDropsAreFreedAndNoneItKeeps)
{
    if (!kRecordPoolsOn) GTEST_SKIP() << "records come from the general heap under the sanitizers";
    const auto inUse = [] {
        WaitForBackgroundReleases();
        return std::pair{PoolOf<CJoint>().SlotsInUse(), PoolOf<CMember>().SlotsInUse()};
    };
    const auto held = [](std::pair<std::size_t, std::size_t> from, std::pair<std::size_t, std::size_t> to) {
        return std::pair{to.first - from.first, to.second - from.second};
    };
    const auto base = inUse();
    // What a fresh document of the same lines holds, generated as the plot
    // does, against the document's own.
    const auto expectFreshlyRead = [&](CModelDocument& doc, std::pair<std::size_t, std::size_t> records) {
        StringList lines{kModelFileHeader};
        doc.File().GetAllLines(lines);
        const auto before = inUse();
        CModelDocument fresh;
        ASSERT_TRUE(fresh.File().ParseFileLines(lines));
        GenerateAll(fresh);
        EXPECT_EQ(records, held(before, inUse()));
        EXPECT_EQ(GeneratedConfigurations(doc.Model()), GeneratedConfigurations(fresh.Model()));
    };
    for (const EditCase& c : EditCases()) {
        if (!c.accepted) continue;
        SCOPED_TRACE(c.name);
        CModelDocument doc;
        ModelFileCheckResult check;
        ASSERT_TRUE(doc.Open(kTower, check));
        GenerateAll(doc);
        EditFileStruct edit = c.make(doc);
        ASSERT_TRUE(doc.EditFile(edit));
        GenerateAll(doc);
        expectFreshlyRead(doc, held(base, inUse()));
        ASSERT_TRUE(doc.Undo());
        GenerateAll(doc);
        expectFreshlyRead(doc, held(base, inUse()));
    }
    EXPECT_EQ(inUse(), base);
}

// A trace that fails on a line holding the trigger: a stand-in for any
// failure inside generation.
class ThrowingTrace : public ITraceService {
public:
    explicit ThrowingTrace(std::string trigger) : trigger_(std::move(trigger)) {}
    void Trace(const std::string& line) override
    {
        if (line.find(trigger_) != std::string::npos) throw CQuarbError("generation cut short");
    }

private:
    std::string trigger_;
};

// A body changed by generation with no copy of its lists taken (a document
// that keeps none, or the geometry step run outside GetBody) is read again
// whole. A generation cut short leaves the copy taken before it began: the
// next edit keeps the lists.
TEST_F(EditRebuild, AfterAFailedGeneration)
{
    using enum EditOperation;
    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(kTower, check));
    doc.SetKeepReadLists(false);
    CBody* body = doc.Model().Bodies.Get(1);
    body->GenerateGeometry();
    ASSERT_EQ(body->ReadLists, nullptr);
    StringList joints = ListOf(doc, 1, 11);
    joints[0] = "Joint = 10; X = 9.25; Y = 9; Z = 20;";
    ASSERT_TRUE(Apply(doc, ListEdit(Joints, 1, joints)));
    EXPECT_EQ(doc.File().CarriedListCount(), 0);
    ExpectSameAsRead(doc);
    // Turned on again: bodies generated before keep nothing, the next read does.
    doc.SetKeepReadLists(true);
    joints[0] = "Joint = 10; X = 9.5; Y = 9; Z = 20;";
    ASSERT_TRUE(Apply(doc, ListEdit(Joints, 1, joints)));
    EXPECT_EQ(doc.File().CarriedListCount(), 0);

    {
        // The records the edits dropped trace as the release thread frees them:
        // all gone before the failing trace is in place.
        WaitForBackgroundReleases();
        ThrowingTrace failing("completed generating");
        ServiceSet set = CurrentServices();
        set.trace = &failing;
        const ServiceSet previous = InstallServices(set);
        EXPECT_EQ(doc.Model().GetBody(1), nullptr);
        InstallServices(previous);
    }
    EXPECT_EQ(services.messages.Texts().size(), 1u);
    ASSERT_NE(doc.Model().Bodies.Get(1)->ReadLists, nullptr);
    StringList members = ListOf(doc, 1, 13);
    members.pop_back();
    ASSERT_TRUE(Apply(doc, ListEdit(DeleteMembers, 1, members)));
    EXPECT_EQ(doc.File().CarriedListCount(), 8);
    ExpectSameAsRead(doc);
    // Generated whole since: kept again.
    joints = ListOf(doc, 1, 11);
    joints[0] = "Joint = 10; X = 9.75; Y = 9; Z = 20;";
    ASSERT_TRUE(Apply(doc, ListEdit(Joints, 1, joints)));
    EXPECT_EQ(doc.File().CarriedListCount(), 8);
    ExpectSameAsRead(doc);
}

} // namespace
