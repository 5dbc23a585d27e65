#pragma once
// CLimitReportDlg: the modal "Limit Report" dialog in which the user chooses the
// sections of the limit analysis report (limittools/LimitReportOptions.h). Without
// analysis results the seven result sections are disabled; Select All sets the
// input sections, and the result sections too when results exist; Create with
// no section chosen says so and stays open.
//
// Use: CLimitReportDlg dialog(parent, resultsAvailable);
//      if (dialog.ShowModal() == wxID_OK) use dialog.Options();

#include "limittools/LimitReportOptions.h"

#include <wx/dialog.h>

#include <array>

class wxCheckBox;

class CLimitReportDlg : public wxDialog {
public:
    CLimitReportDlg(wxWindow* parent, bool resultsAvailable);

    // The chosen sections (valid after ShowModal returned wxID_OK).
    const LimitReportOptions& Options() const { return options_; }
    wxCheckBox* SelectAllBox() const { return selectAll_; }
    wxCheckBox* SectionBox(int index) const { return boxes_[static_cast<std::size_t>(index)]; }

    void OnSelectAll();
    // Create: closes with wxID_OK when a section is chosen.
    void OnCreate();

private:
    void ReadBoxes();
    void WriteBoxes();

    bool results_;
    LimitReportOptions options_;
    wxCheckBox* selectAll_ = nullptr;
    std::array<wxCheckBox*, LimitReportOptions::kSectionCount> boxes_{};
};
