#pragma once
// CSelectOutputChoice: what the Select Output tool shows and does, without a
// window. Two lists, the component configurations ("C%d - %s") and the load
// cases ("%d - %s"), each item standing for index position + 1, with a
// selection flag per item; Apply writes the selection into the model's
// output-selected flags, Close selects everything again.
//
// The lists are refilled from the model's flags: after a load, an edit, an
// undo or a reload the model is rebuilt with every flag at 1, so the lists
// show every item selected, matching what the report and the summaries print.
//
// User-interface thread; the model is borrowed for each call.

#include <string>
#include <vector>

class CModelData;

class CSelectOutputChoice {
public:
    // Empties both lists.
    void Clear();
    // Refills both lists; haveDocument false or a null model put the error item
    // into both. The selection follows the model's flags.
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
