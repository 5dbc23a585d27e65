#pragma once
// The plot option sheet: a modal property sheet of ten pages over the core's
// sheet values (CPlotOptionSheetModel). Each option page moves its options
// between the values and its controls with one binding per control; the
// Colors / Font page shows the colour list, the picker, the sample and the
// font, the Preset Options page the presets of the profile. OK reads every
// page (a refused number keeps the sheet open on its page) and records the
// active page; a preset loaded by double click closes the sheet as OK does.
// The caller copies the values into the view after OK.

#include "ui/ResourceIds.h"
#include "view/PlotOptionSheetModel.h"

#include <wx/panel.h>
#include <wx/propdlg.h>

#include <functional>
#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxRadioButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class CColorPickerCB;

// One option page (pages 0 to 7).
class CPlotOptionPage : public wxPanel {
public:
    CPlotOptionPage(wxWindow* parent, CPlotOptionSheetModel& model, int page);
    int Page() const { return page_; }
    // Values to controls.
    virtual void ToControls();
    // Controls to values; false when a number was refused (message shown, the
    // field focused).
    virtual bool FromControls();
    // The page's Reset: its values to their defaults, then its controls.
    void Reset();

protected:
    wxCheckBox* Check(wxWindow* parent, wxSizer* sizer, int id, const char* label, int PlotOptions::*field);
    void Radios(wxWindow* parent, wxSizer* sizer, std::initializer_list<std::pair<int, const char*>> buttons,
                int PlotOptions::*field, int orient);
    // A group box with its sizer; controls go into the box.
    wxSizer* Group(wxSizer* sizer, const char* title, wxWindow** box);
    void ResetButton(wxSizer* sizer, int id);
    // The results note, shown only when the model has no results.
    void ResultsNote(wxSizer* sizer, const char* text);

    CPlotOptionSheetModel& model_;

private:
    struct Binding {
        std::vector<wxWindow*> controls; // one check box, or the radios in value order
        int PlotOptions::*field;
    };
    std::vector<Binding> bindings_;
    int page_;
};

class CJointGeometryPage : public CPlotOptionPage {
public:
    CJointGeometryPage(wxWindow* parent, CPlotOptionSheetModel& model);
};

class CMembersPage : public CPlotOptionPage {
public:
    CMembersPage(wxWindow* parent, CPlotOptionSheetModel& model);
    void ToControls() override;
    bool FromControls() override;

private:
    wxChoice* memberType_ = nullptr;
};

class CLoadsPage : public CPlotOptionPage {
public:
    CLoadsPage(wxWindow* parent, CPlotOptionSheetModel& model);
};

class CWindPage : public CPlotOptionPage {
public:
    CWindPage(wxWindow* parent, CPlotOptionSheetModel& model);
};

class CReactionsPage : public CPlotOptionPage {
public:
    CReactionsPage(wxWindow* parent, CPlotOptionSheetModel& model);
};

class CDeflectionsPage : public CPlotOptionPage {
public:
    CDeflectionsPage(wxWindow* parent, CPlotOptionSheetModel& model);
    void ToControls() override;
    bool FromControls() override;

private:
    wxTextCtrl* scale_ = nullptr;
};

class CStressPage : public CPlotOptionPage {
public:
    CStressPage(wxWindow* parent, CPlotOptionSheetModel& model);
    void ToControls() override;
    bool FromControls() override;

private:
    wxTextCtrl* percent_ = nullptr;
};

class CTextPage : public CPlotOptionPage {
public:
    CTextPage(wxWindow* parent, CPlotOptionSheetModel& model);
    void ToControls() override;
    bool FromControls() override;

private:
    void Insert(const char* marker);
    wxTextCtrl* text_ = nullptr;
};

class CColorsPage : public wxPanel {
public:
    CColorsPage(wxWindow* parent, CPlotOptionSheetModel& model);
    // The list's selection changed: the picker shows the row's colour.
    void OnListSelection();
    // The picker's selection changed.
    void OnPickerSelection();
    void DrawColorSample();
    // "Set Font...": a font dialog of fixed-pitch fonts.
    void ChooseFont();
    void SetAllToDefault();
    wxListBox* List() const { return list_; }
    CColorPickerCB* Picker() const { return picker_; }
    wxWindow* Sample() const { return sample_; }
    // How often the sample was drawn (tests).
    int sampleDraws = 0;

private:
    CPlotOptionSheetModel& model_;
    wxListBox* list_ = nullptr;
    CColorPickerCB* picker_ = nullptr;
    wxPanel* sample_ = nullptr;
};

class CPlotOptionSheet;

class CPresetOptionsPage : public wxPanel {
public:
    CPresetOptionsPage(wxWindow* parent, CPlotOptionSheetModel& model, CPlotOptionSheet& sheet);
    void AddNew();
    void DeleteSelected();
    void LoadSelected();
    void OnReset() {}
    wxListBox* List() const { return list_; }
    wxTextCtrl* Title() const { return title_; }

private:
    CPlotOptionSheetModel& model_;
    CPlotOptionSheet& sheet_;
    wxListBox* list_ = nullptr;
    wxTextCtrl* title_ = nullptr;
};

class CPlotOptionSheet : public wxPropertySheetDialog {
public:
    CPlotOptionSheet(wxWindow* parent, CPlotOptionSheetModel& model);
    ~CPlotOptionSheet() override;

    void SelectPage(int page);
    int CurrentPage() const;
    // Every option page's controls to the values; false when one refused.
    bool ReadPages();
    // Every option page's values to its controls.
    void WritePages();
    // OK: read every page, record the active page, end with OK. False (the sheet
    // stays open on the refusing page) when a number was refused.
    bool ConfirmOk();
    // Reset All: pages 0 to 7.
    void ResetAll();
    // Ends the sheet with OK after a preset was read into the values.
    void EndAfterPresetLoad();

    CPlotOptionPage* OptionPage(int page) const;
    CColorsPage* ColorsPage() const { return colors_; }
    CPresetOptionsPage* PresetPage() const { return presets_; }

private:
    CPlotOptionSheetModel& model_;
    std::vector<CPlotOptionPage*> pages_;
    CColorsPage* colors_ = nullptr;
    CPresetOptionsPage* presets_ = nullptr;
};
