/*
 * Builds one constant table that ties a record kind's tree node, grid view, store operations,
 * captions and form together, and answers lookups into it. The first call that needs the table
 * makes it; later calls share it unchanged. A lookup takes a Section, a node's text, a dialog code
 * or a grid view number, walks the rows from the top and returns a pointer to the first that fits,
 * or null. Row order therefore matters twice: it is the order callers see, and it settles which
 * row wins when two share a value.
 */
#include "records/RecordKinds.h"

#include "records/RecordTables.h"
#include "records/MemberGroupForms.h"
#include "records/SectionForm.h"
#include "model/NumberText.h"
#include "modelfile/LineKinds.h"

#include <cstring>

namespace {

using enum EditOperation;
using Rows = RecordGridRows;
using Editor = RecordLineEditor;
// Places are named one by one because RecordKindPlace has a None of its own: a second `using enum`
// in this scope would clash with the None of EditOperation. For the same reason the grid rows and
// line editors are written with their Rows:: and Editor:: prefixes, so a bare Comments in a row is
// the operation and Rows::Comments the view.
constexpr RecordKindPlace Root = RecordKindPlace::Root;
constexpr RecordKindPlace BodyNode = RecordKindPlace::BodyNode;
constexpr RecordKindPlace Body = RecordKindPlace::Body;
constexpr RecordKindPlace MemberGroup = RecordKindPlace::MemberGroup;

// The member group views' joints and label.
const std::vector<RecordJointRead> kGroupJoints = {{"Jtx", 1, 2}, {"Jtz", 1, 2}};

// A member group page: the group's rows, another field table.
RecordKind GroupPage(const char* name, const char* text, int section, int editType, RecordGridRows rows,
                     EditOperation edit, const char* editCaption, const char* addCaption, RecordFormSpec (*form)())
{
    // StoreSection and LineKind are given here because a page selects a Section of its own but
    // shows and stores the group's lines. "Compression" selects 16, yet its records are still
    // member group lines. Add and Paste stay None and Insert is not offered, so a page's dialog is
    // found by its Edit code alone. The joints are copied from kGroupJoints, which must be
    // constructed before the table is built.
    return {.Name = name, .Place = MemberGroup, .NodeText = text, .Section = section,
            .StoreSection = kSectionMemberGroup, .LineKind = kSectionMemberGroup, .EditType = editType,
            .GridRows = rows, .Edit = edit, .Remove = DeleteMemberGroups, .Sort = ModifyMemberGroups,
            .Modify = ModifyMemberGroups, .LineEditor = Editor::MemberGroup, .Clipboard = true,
            .Joints = kGroupJoints, .MemberKey = "Member Group", .EditCaption = editCaption, .AddCaption = addCaption,
            .Form = form};
}

// A record dialog of the host that no node opens.
RecordKind DialogOnly(const char* name, EditOperation lineType, const char* editCaption, const char* addCaption,
                      RecordFormSpec (*form)() = nullptr, bool lineRecord = true)
{
    // With no node text, Section or EditType, such a row can be reached only through
    // RecordKindOfDialog, which matches the code held in Edit. The lookups by Section and by view
    // must turn 0 away, since these rows hold 0 in both fields. A null form leaves the row with
    // captions but no field table.
    return {.Name = name, .Edit = lineType, .EditCaption = editCaption, .AddCaption = addCaption, .Form = form,
            .LineRecord = lineRecord};
}

// Lists the rows as literals, then fills in the two fields most rows leave out. When moving or
// adding a row, check the values it shares with others: "Body" and "BodyNode" both have BodyLine
// as their Edit code, so a lookup by that code gives "Body", the earlier one. The grid view
// numbers 1 to 27 stand on one row each; a repeated number would hide the later row from
// RecordKindOfEditType.
std::vector<RecordKind> MakeKinds()
{
    // Designated initializers must follow the order in which RecordKind declares its fields, so a
    // field added to the struct takes the same position in these rows. A field left out keeps the
    // struct's default: no Sort means None, no Clipboard means false, no captions means the dialog
    // is not on the host.
    std::vector<RecordKind> kinds = {
        // ---- the top-level nodes, in the tree's order
        {.Name = "ModelOptions", .Place = Root, .NodeText = "Model Options", .Section = kSectionOption, .EditType = 1,
         .GridRows = Rows::WholeLines, .Edit = Options, .EditCaption = "Dialog", .AddCaption = "Dialog"},
        {.Name = "Comments", .Place = Root, .NodeText = "Comments", .Section = kSectionComment, .EditType = 2,
         .GridRows = Rows::Comments, .Edit = Comments, .EditCaption = "Edit Comments", .AddCaption = "Add Comments",
         .Form = &CommentsFormSpec, .LineRecord = false},
        {.Name = "LoadCase", .Place = Root, .NodeText = "Load Cases", .Section = kSectionLoadCase, .EditType = 3,
         .GridRows = Rows::Described, .Add = LoadCases, .Edit = LoadCases, .Remove = DeleteLoadCases,
         .Paste = LoadCases, .Sort = ModifyLoadCases, .Modify = ModifyLoadCases, .LineEditor = Editor::LoadCase,
         .Clipboard = true, .LoadCaseKey = "Load Case", .EditCaption = "Edit Load Case", .AddCaption = "Add Load Case",
         .InsertWhenAdding = true, .Form = &LoadCaseFormSpec},
        {.Name = "Material", .Place = Root, .NodeText = "Materials", .Section = kSectionMaterial, .EditType = 4,
         .GridRows = Rows::Materials, .Add = Materials, .Edit = Materials, .Remove = DeleteMaterials,
         .Paste = Materials, .Clipboard = true, .EditCaption = "Edit Material", .AddCaption = "Add Material",
         .Form = &MaterialFormSpec},
        {.Name = "Section", .Place = Root, .NodeText = "Sections", .Section = kSectionSection, .EditType = 5,
         .GridRows = Rows::WholeLines, .Add = Sections, .Edit = Sections, .Remove = DeleteSections, .Paste = Sections,
         .Clipboard = true, .EditCaption = "Edit Section", .AddCaption = "Add Section", .Form = &SectionFormSpec},
        // Insulators and legs are blocks of lines with dialogs of their own.
        {.Name = "Insulator", .Place = Root, .NodeText = "Insulators", .Section = 6, .LineKind = kSectionInsulator,
         .Block = RecordBlock::Insulator, .BlockFirst = kSectionInsulatorFirst, .BlockLast = kSectionInsulatorLast,
         .EditType = 6, .GridRows = Rows::Insulators, .Add = InsertInsulator, .Edit = ReplaceInsulator,
         .Remove = DeleteInsulator, .Paste = InsertInsulator, .Modify = ModifyInsulators, .Clipboard = true,
         .EditCaption = "Edit Insulator", .AddCaption = "Add Insulator"},
        // "Bodies" lists every BODY line; Add places a body set, Delete keeps the unselected ones.
        {.Name = "Body", .Place = Root, .NodeText = "Bodies", .NodePrefix = "Bodies", .Section = 8,
         .LineKind = kSectionBody, .EditType = 24, .GridRows = Rows::Bodies, .Add = BodyOrder, .Edit = BodyLine,
         .Remove = KeepBodies, .EditCaption = "Edit Body", .AddCaption = "Add Body", .Form = &BodyFormSpec},
        {.Name = "Leg", .Place = Root, .NodeText = "Legs", .NodePrefix = "Leg", .Section = kSectionLeg,
         .LineKind = kSectionLeg, .Block = RecordBlock::Leg, .BlockFirst = kSectionLegFirst,
         .BlockLast = kSectionLegLast, .EditType = 26, .GridRows = Rows::Legs, .Add = InsertLegBlock,
         .Edit = ReplaceLegBlock, .Remove = DeleteLegBlocks, .Paste = PasteLegBlocks, .Sort = ReorderLegBlocks,
         .Modify = ModifyLegBlocks, .Clipboard = true},
        // Add opens the "Add Configuration" dialog with code 39.
        {.Name = "Configuration", .Place = Root, .NodeText = "Configurations", .NodePrefix = "Configuration",
         .Section = kSectionConfiguration, .LineKind = kSectionComponentConfiguration, .EditType = 27,
         .GridRows = Rows::Configurations, .Add = DeleteComponentConfigurations, .Edit = Configurations,
         .Remove = DeleteConfigurations, .Paste = DeleteComponentConfigurations, .Clipboard = true,
         .EditCaption = "Edit Configuration", .AddCaption = "Add Configuration", .InsertWhenAdding = true,
         .Form = &ConfigurationFormSpec},
        // ---- a body's node ("Body 2 - Top")
        {.Name = "BodyNode", .Place = BodyNode, .NodePrefix = "Body", .Section = kSectionBody, .EditType = 25,
         .GridRows = Rows::Bodies, .Edit = BodyLine, .Remove = DeleteBodies, .EditCaption = "Edit Body",
         .AddCaption = "Add Body", .Form = &BodyFormSpec},
        // ---- under each body, in the tree's order
        {.Name = "Joint", .Place = Body, .NodeText = "Joints", .Section = kSectionJoint, .EditType = 7,
         .GridRows = Rows::Described, .Add = Joints, .Edit = Joints, .Remove = DeleteJoints, .Paste = Joints,
         .Sort = ModifyJoints, .Modify = ModifyJoints, .LineEditor = Editor::Joint, .Clipboard = true,
         .Joints = {{"Joint", 0, 0}, {"SJ", 1, 2}}, .EditCaption = "Edit Joint", .AddCaption = "Add Joint",
         .InsertWhenAdding = true, .Form = &JointFormSpec},
        {.Name = "WireAttachment", .Place = Body, .NodeText = "Wire Attachments", .Section = kSectionWireAttachment,
         .EditType = 8, .GridRows = Rows::Described, .Add = WireAttachments, .Edit = WireAttachments,
         .Remove = DeleteWireAttachments, .Paste = WireAttachments, .Sort = ModifyWireAttachments,
         .Modify = ModifyWireAttachments, .LineEditor = Editor::WireAttachment, .Clipboard = true,
         .Joints = {{"Jnt1", 0, 0}, {"Jnt2", 0, 0}}, .EditCaption = "Edit Wire Attachment",
         .AddCaption = "Add Wire Attachment", .InsertWhenAdding = true, .Form = &WireAttachmentFormSpec},
        {.Name = "Plate", .Place = Body, .NodeText = "Plates", .Section = kSectionPlate, .EditType = 9,
         .GridRows = Rows::Described, .Add = Plates, .Edit = Plates, .Remove = DeletePlates, .Paste = Plates,
         .Sort = ModifyPlates, .Modify = ModifyPlates, .LineEditor = Editor::Plate, .Clipboard = true,
         .Joints = {{"Plate", 1, 8}}, .EditCaption = "Edit Plate", .AddCaption = "Add Plate", .InsertWhenAdding = true,
         .Form = &PlateFormSpec},
        {.Name = "Member", .Place = Body, .NodeText = "Members", .Section = kSectionMember, .EditType = 10,
         .GridRows = Rows::Described, .Add = Members, .Edit = Members, .Remove = DeleteMembers, .Paste = Members,
         .Sort = ModifyMembers, .Modify = ModifyMembers, .LineEditor = Editor::Member, .Clipboard = true,
         .Joints = {{"JtA", 0, 0}, {"JtB", 0, 0}}, .MemberKey = "Member", .EditCaption = "Edit Member",
         .AddCaption = "Add Member", .InsertWhenAdding = true, .Form = &MemberFormSpec},
        {.Name = "MemberGroup", .Place = Body, .NodeText = "Member Groups", .Section = kSectionMemberGroup,
         .EditType = 11, .GridRows = Rows::Described, .Add = MemberGroupsGeneral, .Edit = MemberGroupsGeneral,
         .Remove = DeleteMemberGroups, .Paste = MemberGroupsGeneral, .Sort = ModifyMemberGroups,
         .Modify = ModifyMemberGroups, .LineEditor = Editor::MemberGroup, .Clipboard = true, .Joints = kGroupJoints,
         .MemberKey = "Member Group", .EditCaption = "Edit Member Group", .AddCaption = "Add Member Group",
         .InsertWhenAdding = true, .Form = &MemberGroupGeneralFormSpec},
        {.Name = "WindPanel", .Place = Body, .NodeText = "Wind Panels", .Section = kSectionWindPanel, .EditType = 17,
         .GridRows = Rows::Described, .Add = WindPanels, .Edit = WindPanels, .Remove = DeleteWindPanels,
         .Paste = WindPanels, .Sort = ModifyWindPanels, .Modify = ModifyWindPanels, .LineEditor = Editor::WindPanel,
         .Clipboard = true, .Joints = {{"Wind Panel", 1, 4}, {"LdJnt", 1, 8}}, .EditCaption = "Edit Wind Panel",
         .AddCaption = "Add Wind Panel", .InsertWhenAdding = true, .Form = &WindPanelFormSpec},
        {.Name = "Ladder", .Place = Body, .NodeText = "Ladders", .Section = kSectionLadder, .EditType = 19,
         .GridRows = Rows::Described, .Add = Ladders, .Edit = Ladders, .Remove = DeleteLadders, .Paste = Ladders,
         .Sort = ModifyLadders, .Modify = ModifyLadders, .LineEditor = Editor::Ladder, .Clipboard = true,
         .Joints = {{"Ladder", 1, 2}}, .EditCaption = "Edit Ladder", .AddCaption = "Add Ladder",
         .InsertWhenAdding = true, .Form = &LadderFormSpec},
        {.Name = "Platform", .Place = Body, .NodeText = "Platforms", .Section = kSectionPlatform, .EditType = 20,
         .GridRows = Rows::Described, .Add = Platforms, .Edit = Platforms, .Remove = DeletePlatforms,
         .Paste = Platforms, .Sort = ModifyPlatforms, .Modify = ModifyPlatforms, .LineEditor = Editor::Platform,
         .Clipboard = true, .Joints = {{"Platform", 1, 2}}, .EditCaption = "Edit Platform",
         .AddCaption = "Add Platform", .InsertWhenAdding = true, .Form = &PlatformFormSpec},
        {.Name = "Support", .Place = Body, .NodeText = "Supports", .Section = kSectionSupport, .EditType = 18,
         .GridRows = Rows::Described, .Add = Supports, .Edit = Supports, .Remove = DeleteSupports, .Paste = Supports,
         .Sort = ModifySupports, .Modify = ModifySupports, .LineEditor = Editor::Support, .Clipboard = true,
         .Joints = {{"Support", 0, 0}}, .EditCaption = "Edit Support", .AddCaption = "Add Support",
         .InsertWhenAdding = true, .Form = &SupportFormSpec},
        {.Name = "JointLoad", .Place = Body, .NodeText = "Joint Loads", .Section = kSectionJointLoad, .EditType = 21,
         .GridRows = Rows::Described, .Add = JointLoads, .Edit = JointLoads, .Remove = DeleteJointLoads,
         .Paste = JointLoads, .Sort = ModifyJointLoads, .Modify = ModifyJointLoads, .LineEditor = Editor::JointLoad,
         .Clipboard = true, .LoadCaseKey = "Joint Load", .Joints = {{"Joint", 0, 0}}, .EditCaption = "Edit Joint Load",
         .AddCaption = "Add Joint Load", .InsertWhenAdding = true, .Form = &JointLoadFormSpec},
        {.Name = "VStringLoad", .Place = Body, .NodeText = "VString Loads", .Section = kSectionVStringLoad,
         .EditType = 22, .GridRows = Rows::Described, .Add = VStringLoads, .Edit = VStringLoads,
         .Remove = DeleteVStringLoads, .Paste = VStringLoads, .Sort = ModifyVStringLoads, .Modify = ModifyVStringLoads,
         .LineEditor = Editor::VStringLoad, .Clipboard = true, .LoadCaseKey = "VString Load",
         .Joints = {{"Jnt1", 0, 0}, {"Jnt2", 0, 0}},
         .EditCaption = "Edit VString Load", .AddCaption = "Add VString Load", .InsertWhenAdding = true,
         .Form = &VStringLoadFormSpec},
        {.Name = "WireLoad", .Place = Body, .NodeText = "Wire Loads", .Section = kSectionWireLoad, .EditType = 23,
         .GridRows = Rows::Described, .Add = WireLoads, .Edit = WireLoads, .Remove = DeleteWireLoads,
         .Paste = WireLoads, .Sort = ModifyWireLoads, .Modify = ModifyWireLoads, .LineEditor = Editor::WireLoad,
         .Clipboard = true, .LoadCaseKey = "Wire Load", .EditCaption = "Edit Wire Load", .AddCaption = "Add Wire Load",
         .InsertWhenAdding = true, .Form = &WireLoadFormSpec},
        // ---- the member group pages, under each body's "Member Groups"
        GroupPage("MemberGroupCompression", "Compression", 16, 12, Rows::Described,
                  MemberGroupsCompression, "Edit Member Group - Compression", "Add Member Group - Compression",
                  &MemberGroupCompressionFormSpec),
        GroupPage("MemberGroupTension", "Tension", 17, 13, Rows::Described, MemberGroupsTension,
                  "Edit Member Group - Tension", "Add Member Group - Tension", &MemberGroupTensionFormSpec),
        GroupPage("MemberGroupConnections", "Connections", 18, 14, Rows::Described,
                  MemberGroupsConnections, "Edit Member Group - Connections", "Add Member Group - Connections",
                  &MemberGroupConnectionsFormSpec),
        GroupPage("MemberGroupLimit", "Limit/CVA", 19, 15, Rows::Described, MemberGroupsLimitAndCva,
                  "Edit Member Group - Limit", "Add Member Group - Limit", &MemberGroupLimitFormSpec),
        GroupPage("MemberGroupOther", "Other", 20, 16, Rows::Described, MemberGroupsOther,
                  "Edit Member Group - Other", "Add Member Group - Other", &MemberGroupOtherFormSpec),
        // ---- the host's codes that no node opens
        DialogOnly("ModelTitle", static_cast<EditOperation>(1), "Edit Model Title", "Add Model Title",
                   &ModelTitleFormSpec, false),
        DialogOnly("Unused19", Unused19, "Dialog", "Dialog"),
        DialogOnly("ModifyJointLoads", ModifyJointLoads, "Modify", "Modify"),
        DialogOnly("ModifyVStringLoads", ModifyVStringLoads, "Modify", "Modify"),
        DialogOnly("ModifyWireLoads", ModifyWireLoads, "Modify", "Modify"),
    };
    // A kind's stores name its own Section, and its records are lines of its Section, unless the row says otherwise.
    for (RecordKind& kind : kinds) {
        // Zero means "not given", so a value set in the row survives. "Tension" has Section 17 and
        // keeps kSectionMemberGroup, while "Insulator" gets 6 from its own Section. The
        // "MemberGroup" row also gets its StoreSection here, and IsMemberGroupSection relies on
        // that. Rows without a Section stay at 0. The loop needs its reference, as a copy of the
        // row would lose the change.
        if (kind.StoreSection == 0) kind.StoreSection = kind.Section;
        // "Joint" takes kSectionJoint this way. "Body" selects Section 8 but keeps the
        // kSectionBody it names, because the node's number and the class of its lines are separate
        // things there.
        if (kind.LineKind == 0) kind.LineKind = kind.Section;
    }
    return kinds;
}

// Cuts the text to the prefix's length and compares the two in upper case. "Body 2 - Top" against
// "Body" compares "BODY" with "BODY" and fits. The prefix must not be null, which the caller
// checks first. An empty prefix would fit any text, so a row without one leaves NodePrefix null.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    // A text shorter than the prefix is refused before anything is cut: "Leg" has 3 characters and
    // cannot begin with the 13 of "Configuration". No word break is asked for after the prefix, so
    // "Leg3" fits "Leg" just as "Leg 3" does.
    return text.size() >= n && ToUpper(text.substr(0, n)) == ToUpper(prefix);
}

} // namespace

const std::vector<RecordKind>& RecordKinds()
{
    // A local static is built once, on the first call, even if several threads arrive together.
    // The vector is const and lives until the program ends, so the row pointers the lookups return
    // stay valid and callers neither free nor copy them.
    static const std::vector<RecordKind> kinds = MakeKinds();
    return kinds;
}

const RecordKind* RecordKindOfSection(int section)
{
    // The dialog-only rows have Section 0, so without this test a 0 would return the first of
    // them, "ModelTitle", instead of null.
    if (section <= 0) return nullptr;
    // Compares the Section the node selects, not StoreSection or LineKind. Thus 16 gives the
    // "MemberGroupCompression" row, although its records are stored under the group's Section.
    for (const RecordKind& kind : RecordKinds())
        if (kind.Section == section) return &kind;
    return nullptr;
}

// Goes through the table twice, so that a full node text on one row beats a prefix on another,
// wherever the two stand. An empty text fits no row and gives null.
const RecordKind* RecordKindOfNode(const std::string& text)
{
    const std::string upper = ToUpper(text);
    // Rows such as "BodyNode" and the dialog-only ones have no NodeText, and the null test keeps
    // them out of the comparison.
    for (const RecordKind& kind : RecordKinds())
        if (kind.NodeText && upper == ToUpper(kind.NodeText)) return &kind;
    // Reached by numbered or named nodes. "Body 2 - Top" equals no NodeText; here it fails
    // "Bodies", because "BODY 2" is not "BODIES", then "Leg" and "Configuration", and fits "Body"
    // on the "BodyNode" row.
    for (const RecordKind& kind : RecordKinds())
        if (kind.NodePrefix && StartsWithNoCase(text, kind.NodePrefix)) return &kind;
    return nullptr;
}

const RecordKind* RecordKindOfDialog(int lineType)
{
    // Code 0 opens no dialog. It is turned away before the loop, where rows may hold None in Add
    // or Edit.
    if (lineType == 0) return nullptr;
    const auto code = static_cast<EditOperation>(lineType);
    // Only Add and Edit are compared, so a code that a row holds just for Delete, Sort or Modify
    // does not find that row. The caption test drops "Leg", which has none: InsertLegBlock gives
    // null here. A page is found by its Edit code, so MemberGroupsTension gives
    // "MemberGroupTension" and its own form, while MemberGroupsGeneral gives the group's row.
    for (const RecordKind& kind : RecordKinds())
        if (kind.EditCaption && (kind.Add == code || kind.Edit == code)) return &kind;
    return nullptr;
}

const RecordKind* RecordKindOfEditType(int editType)
{
    // Rows without a grid view hold 0 here, so 0 must not reach the loop or it would fit the first
    // of them.
    if (editType <= 0) return nullptr;
    // The body list and a single body's node are told apart by this number: 24 gives "Body" and 25
    // gives "BodyNode".
    for (const RecordKind& kind : RecordKinds())
        if (kind.EditType == editType) return &kind;
    return nullptr;
}

bool IsMemberGroupSection(int section)
{
    const RecordKind* kind = RecordKindOfSection(section);
    // The group's own row and its five pages share this StoreSection, so a new page made with
    // GroupPage is covered without a change here. Section 17 finds "MemberGroupTension" and gives
    // true; 0 or an unknown Section finds no row, and the null test makes that false.
    return kind && kind->StoreSection == kSectionMemberGroup;
}
