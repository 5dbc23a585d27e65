/*
 * Keeps two lists of texts with a flag beside each text, and copies the flags into the model when
 * asked. Each text is pushed together with its flag, so the vectors of a pair stay equally long.
 * Fill has to find a document and a model before Apply accepts a selection, since only Fill sets
 * Valid.
 */
#include "reports/SelectOutput.h"

#include "model/ComponentConfiguration.h"
#include "model/LoadCase.h"
#include "model/ModelData.h"
#include "model/NumberText.h"

void CSelectOutputChoice::Clear()
{
    Configurations.clear();
    LoadCases.clear();
    ConfigurationSelected.clear();
    LoadCaseSelected.clear();
    Valid = false;
}

void CSelectOutputChoice::Fill(const CModelData* model, bool haveDocument)
{
    Clear();
    if (!haveDocument || !model) {
        // When both are missing, the document's message is the one shown.
        const char* error = !haveDocument ? "Error - invalid pDoc" : "Error - invalid pModelData";
        Configurations.push_back(error);
        LoadCases.push_back(error);
        ConfigurationSelected.push_back(0);
        LoadCaseSelected.push_back(0);
        return;
    }
    Valid = true;
    for (int n = 1; n <= model->ComponentConfigurationCount(); ++n) {
        Configurations.push_back(
            Format("C%d - %s", n, model->GetComponentConfigurationLabel(static_cast<std::uint16_t>(n)).c_str()));
        ConfigurationSelected.push_back(0);
    }
    for (int n = 1; n <= model->LoadCaseCount(); ++n) {
        LoadCases.push_back(Format("%d - %s", n, model->GetLoadCaseLabel(static_cast<std::uint16_t>(n)).c_str()));
        LoadCaseSelected.push_back(0);
    }
}

void CSelectOutputChoice::SelectAll()
{
    for (char& c : ConfigurationSelected) c = 1;
    for (char& c : LoadCaseSelected) c = 1;
}

std::string CSelectOutputChoice::Apply(CModelData* model, bool haveDocument) const
{
    bool any = false;
    for (char c : ConfigurationSelected) any = any || c;
    // The error item has a flag too, which SelectAll sets; the Valid test keeps it from being
    // written as configuration 1.
    if (!any || !Valid) return "Please select at least one configuration to display.";
    if (!haveDocument) return "Error - pointer to CQUARB9Doc not found";
    if (!model) return "Error - pointer to CModelData not found";
    // The checks all lie above, so a refusal changes no flag. A selection without load cases is
    // accepted.
    for (std::size_t i = 0; i < ConfigurationSelected.size(); ++i)
        model->SetConfigurationOutput(static_cast<int>(i + 1), ConfigurationSelected[i] ? 1 : 0);
    for (std::size_t i = 0; i < LoadCaseSelected.size(); ++i)
        model->SetLoadCaseOutput(static_cast<int>(i + 1), LoadCaseSelected[i] ? 1 : 0);
    return std::string();
}

void CSelectOutputChoice::Close(CModelData* model)
{
    SelectAll();
    if (model) model->SelectAllOutput();
}
