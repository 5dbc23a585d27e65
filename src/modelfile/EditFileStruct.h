#pragma once
// One edit of the model file: the complete new lines of the part being changed
// and the operation (LineType) that puts them in place. The caller constructs
// it (integers 0, lists empty), fills it, hands it to CModelFile::EditFile and
// frees it; the store copies what it needs.

#include "model/Common.h"

#include <vector>

// The operation of an edit, the record's LineType (2 to 71). The edit pane sends
// three families of codes with one effect on the store each: records added or
// edited (16, 18, 22 to 38, and 6), rows deleted (39 to 55, and 5, 9, 12, 15)
// and records changed by the bulk modify dialog (57 to 69, and 70); the reorder
// tool sends ReplaceFile, a sort of the legs ReorderLegBlocks. Unused19,
// ModifyInsulators and any code outside 2 to 72 change nothing.
enum class EditOperation : int {
    None = 0,
    Options = 2,            // all option lines
    BodyOrder = 3,          // one body set per BODY line, in that order
    BodyLine = 4,           // the BODY line of body set Body
    DeleteBodies = 5,       // the body sets whose BODY line is given
    InsertLegBlock = 6,     // one new leg block after block Leg
    ReplaceLegBlock = 7,    // leg block Leg
    PasteLegBlocks = 8,     // the leg blocks of Lines after block Leg
    DeleteLegBlocks = 9,    // the leg blocks selected in the edit pane
    RebuildOnly = 10,       // nothing but a rebuild
    BodyLines = 11,         // the BODY line of every body set, in order
    KeepBodies = 12,        // only the body sets whose BODY line is given
    InsertInsulator = 13,   // an insulator block before block Insulator + 1
    ReplaceInsulator = 14,  // insulator block Insulator
    DeleteInsulator = 15,   // insulator block Insulator
    Configurations = 16,
    Comments = 17,          // no rebuild
    LoadCases = 18,
    Unused19 = 19,
    Sections = 20,
    Materials = 21,
    Joints = 22,            // the element lists of body set Body, 22 to 38
    WireAttachments = 23,
    Members = 24,
    Plates = 25,
    MemberGroupsGeneral = 26, // 26 to 31: the six member group dialogs
    MemberGroupsCompression = 27,
    MemberGroupsTension = 28,
    MemberGroupsConnections = 29,
    MemberGroupsLimitAndCva = 30,
    MemberGroupsOther = 31,
    Supports = 32,
    Ladders = 33,
    Platforms = 34,
    JointLoads = 35,
    VStringLoads = 36,
    WireLoads = 37,
    WindPanels = 38,
    DeleteComponentConfigurations = 39,
    DeleteConfigurations = 40,
    DeleteLoadCases = 41,
    DeleteSections = 42,
    DeleteMaterials = 43,
    DeleteJoints = 44,
    DeleteWireAttachments = 45,
    DeleteMembers = 46,
    DeletePlates = 47,
    DeleteMemberGroups = 48,
    DeleteSupports = 49,
    DeleteLadders = 50,
    DeletePlatforms = 51,
    DeleteJointLoads = 52,
    DeleteVStringLoads = 53,
    DeleteWireLoads = 54,
    DeleteWindPanels = 55,
    ModifyInsulators = 56,
    ModifyLoadCases = 57,
    ModifyJoints = 58,
    ModifyWireAttachments = 59,
    ModifyMembers = 60,
    ModifyPlates = 61,
    ModifyMemberGroups = 62,
    ModifySupports = 63,
    ModifyLadders = 64,
    ModifyPlatforms = 65,
    ModifyWindPanels = 66,
    ModifyJointLoads = 67,
    ModifyVStringLoads = 68,
    ModifyWireLoads = 69,
    ModifyLegBlocks = 70,   // merge Lines into the leg blocks selected in the edit pane
    ReplaceFile = 71,       // the whole file, after a good parse
    ReorderLegBlocks = 72,  // every leg block once, Lines naming the blocks' numbers in their new order
};

struct EditFileStruct {
    EditOperation LineType = EditOperation::None; // the operation code
    StringList Lines;     // the new lines
    int Body = 0;         // body set from 1 (code 4 and the element-list codes)
    int Leg = 0;          // leg block or insert position (codes 6, 7, 8)
    int Insulator = 0;    // insulator block or insert position (codes 13, 14, 15)
    // DeleteInsulator: every insulator block to delete (numbers from 1); when
    // empty, block Insulator alone.
    std::vector<int> Insulators;
    // The first-column texts of the edit pane's selected leg rows, top to bottom
    // (each a leg block number), for DeleteLegBlocks and ModifyLegBlocks. The pane
    // fills them; the store never asks a window.
    StringList SelectedLegs;

    // Not read by the store; they travel with the edit event to the panes.
    int Config = 0;
    int Section = 0;
    int EditAction = 0;
    std::vector<int> SelectedRows;
    std::vector<int> SelectedRowsAfter;
};
