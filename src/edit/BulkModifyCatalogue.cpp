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
        } else if (row.extra == Extra::LegBolts && model) {
            for (int n = 1; n <= model->BoltCount(); ++n)
                field.Choices += "|" + model->GetBoltLabel(static_cast<std::uint16_t>(n));
        }
        fields.push_back(std::move(field));
    }
}

// The rows of a described kind: its items' rows, in the kind's row order, each
// row's choices completed from the model where its item says.
void AppendDescribed(std::vector<FieldInfoStruct>& fields, int section, const StringList& materials = {})
{
    for (const RecordItemDescription* item : BulkRowItems(*DescribedItemsOfSection(section))) {
        FieldInfoStruct field;
        field.Group = item->group;
        field.Label = item->rowLabel;
        field.Key = item->keyword;
        field.KeyIndex = item->element;
        field.Choices = item->choices;
        if (item->choicesFrom == ItemChoices::Materials) {
            for (const std::string& material : materials) field.Choices += "|" + material;
        } else if (item->choicesFrom == ItemChoices::MemberTypes) {
            for (const MemberTypeEntry& type : MemberTypes()) field.Choices += std::string("|") + type.text;
        }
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
    // Every member group view modifies the one line.
    case 15: case 16: case 17: case 18: case 19: case 20: AppendDescribed(fields, 15, materials); break;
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
