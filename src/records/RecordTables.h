#pragma once
// The field tables of the record kinds on the record form (records/RecordForm.h),
// one function per kind, and the list of every table (the record form's tests
// run each one). A new record kind adds its function here and names it in its
// row of the record kinds (records/RecordKinds.h), which RecordTables() reads.

#include "records/RecordForm.h"

#include <string>
#include <vector>

// JOINT line: Joint, ICD tab, X, Y, Z, R, D, SJ (1, 2), comment (40).
RecordFormSpec JointFormSpec();
// PLATE line: Plate (1 to 8: three required), comment; an added plate starts empty.
RecordFormSpec PlateFormSpec();
// SUPPORT line: Support, Type (Pin, Fixed, Spring, SpecDef), Tx to Rz, comment.
RecordFormSpec SupportFormSpec();

// WIRE ATTACHMENT: label, Type (S1, S2, SV, D1, D2, D4), Jnt1 to Jnt4, Angle, H, comment.
RecordFormSpec WireAttachmentFormSpec();
// LOAD CASE: label, Angle, Vel, Type, Profile, DLF, DLFX to DLFZ, comment (40).
RecordFormSpec LoadCaseFormSpec();
// JOINT LOAD: load case, Joint, FX to FZ, Inc (X, Y, Z), MX to MZ, comment.
RecordFormSpec JointLoadFormSpec();
// VSTRING LOAD: load case, Jnt1, Jnt2, Angle, H, Px to Pz, Inc, comment.
RecordFormSpec VStringLoadFormSpec();
// WIRE LOAD: load case, Attach, FX to FZ, comment.
RecordFormSpec WireLoadFormSpec();
// COMPONENT CONFIGURATION: label, BODY, LEG1 to LEG4 (leg, four joints), comment (40).
RecordFormSpec ConfigurationFormSpec();
// BODY: label, Recover Body, Recover Joint (1 or 2), comment (40).
RecordFormSpec BodyFormSpec();
// WIND PANEL: four panel joints, LdJnt (8), Inc, WAF (3), Dir, comment.
RecordFormSpec WindPanelFormSpec();
// MAT: number, Description, Code, E, G, Density, Fy, Fu, comment (40).
RecordFormSpec MaterialFormSpec();
// MEMBER: label, IQ (generation option; a code no item offers is kept), JtA, RelA
// (X, Y, Z digits), JtB, RelB, Beta, IT, comment; Temp and other items are kept.
RecordFormSpec MemberFormSpec();
// The IQ codes of the member's generation options, by family ("V Brace",
// "Pairs", "Vert X", "Horz X", "Others"), and the sketch of a code.
const std::vector<std::pair<std::string, std::vector<int>>>& MemberOptionFamilies();
int MemberOptionPicture(int iq);
// The model's comment lines as one text; the title line and its comment lines.
// Not keyword records: they read and build lines of their own.
RecordFormSpec CommentsFormSpec();
RecordFormSpec ModelTitleFormSpec();

// The fields of a described kind's items on one of its pages (0: the kind's own form; a
// member group page by its grid view, 11 to 16), in the page's order (FieldItems), after
// formSpec's fields.
void AddDescribedFields(RecordFormSpec& formSpec, int section, int page = 0);
// The field of one described item (its keyword as the item table spells it), after
// formSpec's fields: for a page that sets its own fields between the items'.
void AddDescribedField(RecordFormSpec& formSpec, int section, const char* keyword, int element = 0);

// LADDER: Jnt1, Jnt2 (picked; kept only when edited), unit weight, orientation.
RecordFormSpec LadderFormSpec();
// PLATFORM: Jnt1, Jnt2, unit weight, railing ("Y" or "N"; missing reads as "Y").
RecordFormSpec PlatformFormSpec();

// The field table of each record line kind, once (the comments and the title,
// which build free lines, are not among them).
struct RecordTable {
    std::string name;  // "Joint"
    RecordFormSpec (*fieldSpec)();
};
const std::vector<RecordTable>& RecordTables();
