#pragma once
// The three single-line pages of the model options sheet and the limit
// options dialog, without their windows: General (the "General Info" line),
// Analysis (the "Analysis" line, with the seven limit options), Dead Load
// Factors (the dead load factor and worker load line).
//
// Each page reads its lines as the model reads them (the model's own option
// readers, model/OptionLines.h, where the page shows what the model takes;
// texts where the page shows what was typed): later lines and items win, an
// unknown letter leaves the value before it. A page whose line is unchanged
// gives its lines back as they stood; a changed page writes its one line in its
// own format in the place of the first, keeping the items no page reads.
//
// The windows bind their controls to the public fields and call Validate on
// OK; a refusal shows its message and the field's OnRefused gives the control
// the focus. User-interface thread only.

#include "app/FieldBinding.h"
#include "records/RecordForm.h"
#include "options/OptionText.h"
#include "model/Common.h"

#include <array>
#include <string>

// ---- General

class CGeneralOptionsPresenter {
public:
    static constexpr int kTypeCount = 5;
    static constexpr int kStressCount = 2;
    // The tower type and stress check items, in list order.
    static const std::array<const char*, kTypeCount>& TypeItems();
    static const std::array<const char*, kStressCount>& StressItems();

    CGeneralOptionsPresenter();

    CEditFieldModel towerId;
    int towerType = 1;   // 0 Light ... 4 General
    int stressCheck = 0; // 0 QVR (QVR1), 1 ASCE 10
    bool translational = true;
    bool rotational = false;
    bool automatic = false;
    // Translational and Rotational are enabled exactly while Auto is unchecked.
    bool RestraintBoxesEnabled() const { return !automatic; }

    void Load(const StringList& section);
    // The Tower ID: at most 30 characters, no character that ends an item.
    FormRefusal Validate();
    // The page's line in its own format.
    std::string BuildLine() const;
    bool Changed() const { return BuildLine() != loaded_; }
    OptionGroupOutput Save(const StringList& section) const;

private:
    std::string loaded_;
};

// ---- Limit options (the dialog of the Analysis page)

class CLimitOptionsPresenter {
public:
    static constexpr int kCount = 7;
    static const std::array<const char*, kCount>& Labels();
    static const std::array<const char*, kCount>& Defaults();

    CLimitOptionsPresenter();
    // The seven fields from the options text ("0.1,0.1,,10").
    void Load(const std::string& optionsText);
    // "Default": the table's values, the seventh emptied.
    void SetDefaults();
    // The fields in order, each by its rule; the first refusal.
    FormRefusal Validate();
    // The fields joined by "," without blanks; blank fields leave empty places
    // and nothing follows the last filled one.
    std::string Text() const;

    std::array<CEditFieldModel, kCount> fields;
};

// ---- Analysis

class CAnalysisOptionsPresenter {
public:
    // The model's lists: the component configurations' labels (numbered from 1)
    // and the load case labels.
    CAnalysisOptionsPresenter(StringList configurationLabels, StringList loadCases);

    bool frame = false;
    bool limit = false;
    bool cva = false;
    // The combo boxes: their items ("" first) and the edit text.
    StringList configurationItems;
    StringList loadCaseItems;
    std::string configuration;
    std::string loadCase;
    // The whole value of the "Options" item.
    std::string limitOptions;
    CEditFieldModel runs;
    CEditFieldModel cvaSeed;
    CEditFieldModel limitSeed;

    enum Field { kRuns, kCvaSeed, kLimitSeed, kLoadCase };
    void Load(const StringList& section);
    // Runs, CVA Seed, Limit Seed: empty, or a whole number from 1 to 65000 of at
    // most 5 characters; the load case keeps no character that ends an item.
    FormRefusal Validate();
    std::string BuildLine() const;
    bool Changed() const { return BuildLine() != loaded_; }
    OptionGroupOutput Save(const StringList& section) const;

    // The limit options dialog's presenter on the page's text, and its OK.
    CLimitOptionsPresenter LimitOptionsDialog() const;
    void TakeLimitOptions(const CLimitOptionsPresenter& dialog) { limitOptions = dialog.Text(); }

private:
    std::string loaded_;
};

// ---- Dead Load Factors

class CDeadLoadOptionsPresenter {
public:
    static constexpr int kCount = 5;
    static const std::array<const char*, kCount>& Labels();
    CDeadLoadOptionsPresenter();

    // Primary, Secondary, Leg, Worker Load, Worker Load Safety Factor.
    std::array<CEditFieldModel, kCount> fields;

    void Load(const StringList& section);
    // Each: empty, or a number above zero of at most 15 characters.
    FormRefusal Validate();
    // "" when every field is blank.
    std::string BuildLine() const;
    bool Changed() const { return BuildLine() != loaded_; }
    OptionGroupOutput Save(const StringList& section) const;

private:
    std::string loaded_;
};
