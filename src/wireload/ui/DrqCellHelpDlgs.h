#pragma once
// Cell Help's three dialogs, each captioned "Cell Help" and run modally: the
// explanation with its example, the list of values to choose from and the
// wire picker over the configuration's wire catalogue.

#include "wireload/DRQConfiguration.h"

#include <wx/dialog.h>

#include <string>

class wxCheckBox;
class wxListBox;
class wxRadioButton;

class CCellHelpMessageDlg : public wxDialog {
public:
    CCellHelpMessageDlg(wxWindow* parent, const std::string& text, const std::string& example);
};

class CCellHelpListDlg : public wxDialog {
public:
    CCellHelpListDlg(wxWindow* parent, const std::string& text, const StringList& values);
    // The value chosen with OK; empty after Cancel.
    const std::string& Chosen() const { return ChosenValue; }
    wxListBox* List() const { return ValueList; }
    // OK or a double click: refused with a message while nothing is selected.
    void Accept();

private:
    wxListBox* ValueList = nullptr;
    StringList Values;
    std::string ChosenValue;
};

class CWirePickerDlg : public wxDialog {
public:
    CWirePickerDlg(wxWindow* parent, const CDRQConfiguration& configuration);
    // "Conductor", "Ground Wire" or "Fiber"; the list follows.
    void SetKind(const std::string& kind);
    void SetCommonOnly(bool common);
    wxListBox* List() const { return WireList; }
    // OK or a double click: refused with a message while nothing is selected.
    void Accept();
    // The chosen wire's texts, trimmed (empty when the catalogue lacks it).
    const std::string& Diameter() const { return DiameterText; }
    const std::string& UnitWeight() const { return UnitWeightText; }

private:
    void Fill();

    const CDRQConfiguration& Configuration;
    std::string Kind = "Conductor";
    wxRadioButton* Kinds[3] = {};
    wxCheckBox* Common = nullptr;
    wxListBox* WireList = nullptr;
    StringList Wires;
    std::string DiameterText;
    std::string UnitWeightText;
};
