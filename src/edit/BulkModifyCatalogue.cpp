// The rows bulk modify offers per record kind: group, name, record key and
// index, fixed options and help text, in display order, from the kind's item table.
#include "edit/BulkModify.h"

#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/JointRecords.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/RecordItems.h"
#include "records/RecordKinds.h"

namespace {

// The rows of a described kind: its items' rows, in the kind's row order, each
// row's choices completed from the model where its item says.
void AppendDescribed(std::vector<FieldInfoStruct>& fields, int section, const StringList& materials = {},
                     const CModelData* model = nullptr)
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
        } else if (item->choicesFrom == ItemChoices::BoltLabels && model) {
            for (int n = 1; n <= model->BoltCount(); ++n)
                field.Choices += "|" + model->GetBoltLabel(static_cast<std::uint16_t>(n));
        }
        field.HelpText = item->help;
        field.OptionCodes = item->rowCodes;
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

// The kinds whose lines bulk modify rewrites, and the legs (whose rows become leg lines).
bool HasBulkModifyCatalogue(int section)
{
    const RecordKind* kind = RecordKindOfSection(section);
    return kind && (kind->LineEditor != RecordLineEditor::None || kind->Block == RecordBlock::Leg);
}

std::vector<FieldInfoStruct> BuildFieldCatalogue(int section, const CModelData* model, const StringList& materials)
{
    std::vector<FieldInfoStruct> fields;
    if (!HasBulkModifyCatalogue(section)) return fields;
    // Every member group view modifies the one member group line: the rows of the kind's store.
    AppendDescribed(fields, RecordKindOfSection(section)->StoreSection, materials, model);
    return fields;
}
