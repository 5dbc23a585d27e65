// The rows bulk modify offers per record kind: group, name, record key and
// index, fixed options and help text, in display order.
#include "edit/BulkModify.h"

#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/JointRecords.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/RecordItems.h"

namespace {

// Options the catalogue completes from the model.
enum class Extra {
    None,
    Materials,
    LegBolts,
    MemberTypes      // the member group types' texts
};

struct CatalogueRow {
    const char* group;
    const char* label;
    const char* key;
    int index;
    const char* choices;
    const char* help;
    Extra extra;
};

// member groups
const CatalogueRow kMemberGroupRows[] = {
    {"General", "Label", "Member Group", 0, "", "Enter the unique member group label (12 characters maximum)", Extra::None},
    {"General", "Continuous with Member Group", "Cont", 0, "", "Enter the Member Group label that this group is continuous with (same section and material)", Extra::None},
    {"General", "Member Type", "MType", 0, "", "Select the type of Member Group", Extra::MemberTypes},
    {"General", "Code", "Section2", 0, "|EDM - Dummy|ESW - Single Angle Welded|ESE - Single Angle Equal Legs|ESU - Single Angle Unequal Legs|EDE - Double Angle Equal Legs|EDL - Double Angle Long Legs Back to Back|EDS - Double Angle Short Legs Back to Back|EWF - W Shapes|ECH - Channels|ETE - Tees|EPP - Pipes|ETS - Square Tubes|ETR - Rectangular Tubes|EGY - Guy Wires|E4C - 4 Angle Cruciform|E2C - 2 Angle Cruciform|MSE - Metric Single Angle Equal Legs|MDE - Metric Double Angle Equal Legs", "Select the code to reduce the number of available sections", Extra::None},
    {"General", "Section", "Section", 0, "", "Select the section", Extra::None},
    {"General", "Material", "Mat", 0, "", "Select the material", Extra::Materials},
    {"Compression", "Braced Length X - by joints", "Jtx", 0, "", "Specify two joints to use when calculating the X axis braced length", Extra::None},
    {"Compression", "Braced Length Z (or Y) - by joints", "Jtz", 0, "", "Specify two joints to use when calculating the Z (or Y) axis braced length", Extra::None},
    {"Compression", "Braced Length X - by length", "Lx", 0, "", "Specify length to use for the X axis braced length (feet)", Extra::None},
    {"Compression", "Braced Length Z (or Y) - by length", "Lz", 0, "", "Specify two length to use for the Z (or Y) axis braced length (feet)", Extra::None},
    {"Compression", "Braced Length X - by effective length", "kx", 0, "", "Specify effective length to use for the X axis braced length", Extra::None},
    {"Compression", "Braced Length Z (or Y) - by effective length", "kz", 0, "", "Specify effective length to use for the Z (or Y) axis braced length", Extra::None},
    {"Compression", "Equation - by Connections", "Eq", 0, "|Auto|Concentric - Unrestrained|Concentric - One end restrained|Concentric - Both ends restrained|Concentric/Normal - Unrestrained|Concentric/Normal - One end restrained|Concentric/Normal - Both ends restrained|Normal eccentricities - Unrestrained|Normal eccentricities - One end restrained|Normal eccentricities - Both ends restrained", "Specify Auto to have the program determine the equations used to calculate the slenderness ratio. Specify the eccentricity and restraint to have the program select the equations to use.", Extra::None},
    {"Compression", "Equation - Direct - X Axis", "Eqx", 0, "", "Specify the number representing the equations to use for calculating the X axis slenderness ratio.", Extra::None},
    {"Compression", "Equation - Direct - Z Axis", "Eqz", 0, "", "Specify the number representing the equations to use for calculating the Y axis slenderness ratio.", Extra::None},
    {"Compression", "Equation - prevent increase in capacity", "NI", 0, "|True|False", "Specify True to prevent the equation from adjusting the slenderness ratio in a method that would increase the member capacity.", Extra::None},
    {"Compression", "Assume X axis is braced for double angles", "2LX", 0, "|True|False", "Specify True for braced double angles where the braced lengths are not specified, assume the brace supports the X axis.", Extra::None},
    {"Tension", "Primary Tension", "PT", 0, "|True|False", "Specify True to use a special technique for calculating tension capacity.", Extra::None},
    {"Tension", "Tension Only", "TO", 0, "|True|False", "Specify True to treat all members in this group as tension only.", Extra::None},
    {"Tension", "Outstanding leg", "OLeg", 0, "|0|1|2", "0 = Double angles and single angles bolted on both legs, 1 = Single angles short leg outstanding, 2 = Single angles long leg outstanding.", Extra::None},
    {"Tension", "Holes", "Holes", 0, "", "Specify the number of holes to subtract when calculating tension capacity.", Extra::None},
    {"Connections", "Bolt Type", "Bolt", 1, "", "Specify the type of bolt to use. Leave field blank to use the default bolt type defined in Model Options.", Extra::None},
    {"Connections", "Bolts - Number", "Bolt", 2, "", "Specify the total number of bolts.", Extra::None},
    {"Connections", "Bolts - Shear Planes", "Bolt", 3, "", "Specify the number of shear planes for each bolt.", Extra::None},
    {"Connections", "Bolts - Bearing Surfaces", "Bolt", 4, "", "Specify the number of bearing surfaces for each bolt.", Extra::None},
    {"Connections", "Rupture - shear holes", "Rupture", 1, "", "Specify the number of shear holes to use when calculating rupture capacity.", Extra::None},
    {"Connections", "Rupture - tension holes", "Rupture", 2, "", "Specify the number of tension holes to use when calculating rupture capacity.", Extra::None},
    {"Connections", "Rupture - end distance", "Rupture", 3, "", "Specify the end distance to use when calculating rupture capacity.", Extra::None},
    {"Connections", "Rupture - edge distance", "Rupture", 4, "", "Specify the edge distance to use when calculating rupture capacity.", Extra::None},
    {"Connections", "Rupture - spacing", "Rupture", 5, "", "Specify the bolt spacing to use when calculating rupture capacity.", Extra::None},
    {"Limit & CVA", "Limit curve", "Limit", 1, "", "Enter the Limit curve number to use.", Extra::None},
    {"Limit & CVA", "CVA compression curve", "Limit", 2, "", "Enter the CVA compression curve number to use.", Extra::None},
    {"Limit & CVA", "Limit Compression Capacity", "Limit", 3, "", "Enter the compression capacity to use with Limit in kps (kN)", Extra::None},
    {"Limit & CVA", "Limit Tension Capacity", "Limit", 4, "", "Enter the tension capacity to use with Limit in kps (kN)", Extra::None},
    {"Limit & CVA", "CVA Tension curve", "Limit", 5, "", "Enter the CVA tension curve number to use.", Extra::None},
    {"Limit & CVA", "CVA Fy curve", "Limit", 6, "", "Enter the CVA Fy curve number to use.", Extra::None},
    {"Other", "Wind Width", "Windwidth", 0, "", "Enter the width of the section to use for calculating wind area", Extra::None},
    {"Other", "No summary report", "NoSum", 0, "|True|False", "Specify True to not include this member group in the summary report.", Extra::None},
    {"Other", "Design Profile", "Design", 0, "", "Specify the design profile to use with this member group for member optimization (12 characters maximum).", Extra::None},
    {"Other", "Comment", "/", 0, "", "Enter the comment (40 characters maximum)", Extra::None},
};

// legs
const CatalogueRow kLegRows[] = {
    {"General", "Label", "Label", 0, "", "Enter the label for the leg (1 - 12 chars)", Extra::None},
    {"General", "Top Height", "Top Height", 0, "", "Enter the dimension in feet", Extra::None},
    {"General", "Leg Height", "Leg Height", 0, "", "Enter the dimension in feet", Extra::None},
    {"General", "Bottom Height", "Bottom Height", 0, "", "Enter the dimension in feet", Extra::None},
    {"General", "Stub Height", "Stub Height", 0, "", "Enter the dimension in feet", Extra::None},
    {"General", "Comment", "Comment", 0, "", "Enter the comment (40 characters maximum)", Extra::None},
    {"Main Leg", "Leg Code", "Section3", 0, "|ESW - Single Angle Welded|ESE - Single Angle Equal Legs|E4C - 4 Angle Cruciform", "Select the code to reduce the number of available sections", Extra::None},
    {"Main Leg", "Leg Section", "Section", 1, "", "Select the section", Extra::None},
    {"Main Leg", "Leg Material", "Mat", 1, "", "Select the material", Extra::Materials},
    {"Main Leg", "Leg Brace Points", "Leg Brace Points", 0, "|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16", "Enter the number of leg brace points (0 - 16)", Extra::None},
    {"Main Leg", "Number of Leg Bolts", "Number of Leg Bolts", 0, "", "Enter the total number of bolts used in the connection", Extra::None},
    {"Main Leg", "Leg Bolt Type", "Leg Bolt Type", 0, "|Default", "Specify the type of bolt to use. Specify Default to use the default bolt type defined in Model Options", Extra::LegBolts},
    {"Main Leg", "Shear Planes per Leg Bolt", "Shear Planes per Leg Bolt", 0, "|1|2", "Enter 1 for single shear or 2 for double shear", Extra::None},
    {"Main Leg", "Bearing Surfaces per Leg Bolt", "Bearing Surfaces per Leg Bolt", 0, "|1|2", "Enter 1 for single bearing or 2 for double bearing", Extra::None},
    {"Main Leg", "Leg Tension Holes", "Leg Tension Holes", 0, "", "Specify the number of holes to subtract from the cross sectional area to determine tension capacity", Extra::None},
    {"Diagonals", "Diagonal Code", "Section4", 0, "|ESE - Single Angle Equal Legs|EDE - Double Angle Equal Legs", "Select the code to reduce the number of available sections", Extra::None},
    {"Diagonals", "Diagonal Section", "Section", 2, "", "Select the section", Extra::None},
    {"Diagonals", "Diagonal Material", "Mat", 2, "", "Select the material", Extra::Materials},
    {"Diagonals", "Diagonal Pattern", "Diagonal Pattern", 0, "|Style A with diaphagm|Style A without diaphagm|Style B with diaphagm|Style B without diaphagm", "Select the bracing pattern", Extra::None},
    {"Diagonals", "Diagonal Brace Points", "Diagonal Brace Points", 0, "|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16", "Enter the number of diagonal brace points (0 - 16)", Extra::None},
    {"Diagonals", "Use 1.2 factor for stagger", "Diagonal Stagger", 0, "|T|F", "Enter T to use 1.2 lx/rx for staggered bracing", Extra::None},
    {"Diagonals", "Number of Diagonal Bolts", "Number of Diagonal Bolts", 0, "", "Enter the total number of bolts used in the connection", Extra::None},
    {"Diagonals", "Diagonal Bolt Type", "Diagonal Bolt Type", 0, "|Default", "Specify the type of bolt to use. Specify Default to use the default bolt type defined in Model Options", Extra::LegBolts},
    {"Diagonals", "Shear Planes per Diagonal Bolt", "Shear Planes per Diagonal Bolt", 0, "|1|2", "Enter 1 for single shear or 2 for double shear", Extra::None},
    {"Diagonals", "Bearing Surfaces per Diagonal Bolt", "Bearing Surfaces per Diagonal Bolt", 0, "|1|2", "Enter 1 for single bearing or 2 for double bearing", Extra::None},
    {"Diagonals", "Diagonal Tension Holes", "Diagonal Tension Holes", 0, "", "Specify the number of holes to subtract from the cross sectional area to determine tension capacity", Extra::None},
};

template <std::size_t N>
void Append(std::vector<FieldInfoStruct>& fields, const CatalogueRow (&rows)[N], const CModelData* model,
            const StringList& materials)
{
    for (const CatalogueRow& row : rows) {
        FieldInfoStruct field;
        field.Group = row.group;
        field.Label = row.label;
        field.Key = row.key;
        field.KeyIndex = row.index;
        field.Choices = row.choices;
        field.HelpText = row.help;
        if (row.extra == Extra::Materials) {
            for (const std::string& material : materials) field.Choices += "|" + material;
        } else if (row.extra == Extra::MemberTypes) {
            for (const MemberTypeEntry& type : MemberTypes()) field.Choices += std::string("|") + type.text;
        } else if (row.extra == Extra::LegBolts && model) {
            for (int n = 1; n <= model->BoltCount(); ++n)
                field.Choices += "|" + model->GetBoltLabel(static_cast<std::uint16_t>(n));
        }
        fields.push_back(std::move(field));
    }
}

// The rows of a described kind: its items' rows, in the kind's row order.
void AppendDescribed(std::vector<FieldInfoStruct>& fields, int section)
{
    for (const RecordItemDescription* item : BulkRowItems(*DescribedItemsOfSection(section))) {
        FieldInfoStruct field;
        field.Group = item->group;
        field.Label = item->rowLabel;
        field.Key = item->keyword;
        field.KeyIndex = item->element;
        field.Choices = item->choices;
        field.HelpText = item->help;
        fields.push_back(std::move(field));
    }
}

} // namespace

StringList SplitChoices(const std::string& choices)
{
    StringList options;
    if (choices.empty()) return options;
    const auto add = [&options](const std::string& option) {
        for (const std::string& present : options)
            if (present == option) return;
        options.push_back(option);
    };
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        const std::size_t bar = choices.find('|', start);
        const std::string piece = choices.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Only the last piece is dropped when empty; the first one is the empty option.
        if (bar != std::string::npos || first || !piece.empty()) add(piece);
        first = false;
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return options;
}

bool HasBulkModifyCatalogue(int section)
{
    return section == 3 || (section >= 11 && section <= 20) || (section >= 22 && section <= 29);
}

std::vector<FieldInfoStruct> BuildFieldCatalogue(int section, const CModelData* model, const StringList& materials)
{
    std::vector<FieldInfoStruct> fields;
    switch (section) {
    case 3: AppendDescribed(fields, 3); break;
    case 11: AppendDescribed(fields, 11); break;
    case 12: AppendDescribed(fields, 12); break;
    case 13: AppendDescribed(fields, 13); break;
    case 14: AppendDescribed(fields, 14); break;
    case 15: case 16: case 17: case 18: case 19: case 20: Append(fields, kMemberGroupRows, model, materials); break;
    case 22: AppendDescribed(fields, 22); break;
    case 23: AppendDescribed(fields, 23); break;
    case 24: AppendDescribed(fields, 24); break;
    case 25: AppendDescribed(fields, 25); break;
    case 26: AppendDescribed(fields, 26); break;
    case 27: AppendDescribed(fields, 27); break;
    case 28: AppendDescribed(fields, 28); break;
    case 29: Append(fields, kLegRows, model, materials); break;
    default: break;
    }
    return fields;
}
