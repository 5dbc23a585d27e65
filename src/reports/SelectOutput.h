#pragma once
// CSelectOutputChoice: what the Select Output tool shows and does, without a
// window. Two lists, the component configurations ("C%d - %s") and the load
// cases ("%d - %s"), each item standing for index position + 1, with a
// selection flag per item; Apply writes the selection into the model's
// output-selected flags, Close selects everything again.
//
// A refill leaves nothing selected; after a model file is loaded the tool
// selects everything, matching the model's flags, which a rebuild sets to 1.
// After an edit or an undo the lists show no selection while every flag is 1,
// until the user chooses and updates again.
//
// User-interface thread; the model is borrowed for each call.

#include <string>
#include <vector>

class CModelData;

class CSelectOutputChoice {
public:
    // Empties both lists.
    void Clear();
    // Refills both lists, nothing selected; haveDocument false or a null model
    // put the error item into both.
    void Fill(const CModelData* model, bool haveDocument);
    void SelectAll();

    // Writes the selection into the model's flags. Returns the message to show
    // instead, leaving the flags as they were: no configuration selected, no
    // document, no model. Empty on success (the caller then raises the
    // analysis-complete event).
    std::string Apply(CModelData* model, bool haveDocument) const;
    // Close: every item selected and every flag 1.
    void Close(CModelData* model);

    std::vector<std::string> Configurations;
    std::vector<std::string> LoadCases;
    std::vector<char> ConfigurationSelected;
    std::vector<char> LoadCaseSelected;
    // False while the lists hold the error items.
    bool Valid = false;
};

inline constexpr const char* kSelectOutputSection = "Select Output";
inline constexpr const char* kSelectOutputAutoUpdate = "AutoUpdate";
