#pragma once
// The window pieces the three footing tools share: an input page built from a
// form page's fields (edits and drop-down lists with their labels and units,
// the explanatory picture), the Details page (the calculation list, "Print" and
// "Preview"), the printout of the Details listing over CFootingDetails, and the
// tool window's base (the notebook, hiding on close, saving on close and when
// destroyed).
//
// The pages hand every change to the form model at once and only mirror what
// the form holds; they convert no number.

#include "footing/FootingDetails.h"
#include "footing/FootingForm.h"
#include "ui/Printing.h"
#include "ui/ResourceIds.h"

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/print.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CDrawEmf;
class wxButton;
class wxChoice;
class wxControl;
class wxListBox;
class wxNotebook;
class wxTextCtrl;

// One row of an input page: the field's id, its label, its unit, and the group
// box it stands in (rows of one group follow each other; none when empty).
struct FootingRow {
    int id;
    const char* label;
    const char* unit = "";
    const char* group = "";
};

class CFootingFieldsPanel : public wxPanel {
public:
    using FieldEvent = std::function<void(int id)>;

    // pictureId 0: no picture. `note` stands under the rows when not empty.
    CFootingFieldsPanel(wxWindow* parent, CFootingPage& page, const std::vector<FootingRow>& rows, int pictureWindowId,
                        int pictureId, const FieldEvent& onChange, const FieldEvent& onFocus, const char* note = "");

    // Every control shows its field's text (and a list its items) again; raises no change.
    void Mirror();
    void SetPicture(int id);
    int PictureId() const;

    wxTextCtrl* Edit(int id) const;
    wxChoice* List(int id) const;
    wxControl* Control(int id) const;
    CDrawEmf* Picture() const { return picture_; }
    // The control that takes the focus when the page is shown.
    wxControl* FirstControl() const { return first_; }

private:
    CFootingPage& page_;
    std::map<int, wxControl*> controls_;
    wxControl* first_ = nullptr;
    CDrawEmf* picture_ = nullptr;
    bool mirroring_ = false;
};

// The Details page: the calculation list, "Print" (its id per tool) and "Preview".
class CFootingDetailsPanel : public wxPanel {
public:
    static constexpr int ID_PREVIEW = IDC_FOOTING_DETAILS_PREVIEW;
    CFootingDetailsPanel(wxWindow* parent, int printId, const std::function<void()>& onPrint,
                         const std::function<void()>& onPreview);
    void Mirror(const StringList& lines);
    wxListBox* List() const { return list_; }
    wxButton* PrintButton() const { return print_; }

private:
    wxListBox* list_ = nullptr;
    wxButton* print_ = nullptr;
};

// One line as the printout drew it.
struct FootingPrintedLine {
    int page;
    std::string text;
    int x, y;
};

// The Details listing on pages: the title, the tool's input lines and the
// calculation list (CFootingDetails::BuildPrintList), 10-point "Courier New",
// the program's footer with "Page %d of %d" on every page. Works on copies, so
// the tool may change while a preview is open.
class CFootingPrintout : public wxPrintout {
public:
    CFootingPrintout(const CFootingDetails& details, StringList inputLines, PrintClock clock = LocalPrintTime);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    const CFootingDetails& Details() const { return details_; }
    const std::vector<FootingPrintedLine>& DrawnText() const { return drawn_; }

private:
    void PrepareDC(wxDC& dc) const;

    CFootingDetails details_;
    StringList inputs_;
    PrintClock clock_;
    int pageCount_ = 0;
    int left_ = 0;
    int charWidth_ = 0;
    int lineHeight_ = 0;
    std::vector<FootingPrintedLine> drawn_;
};

// A footing tool's window: a fixed-size captioned window with a notebook of
// pages above the tool's results. Closing it (close box, Escape) saves every
// input page and hides it; Enter does nothing.
class CFootingToolDlg : public wxDialog {
public:
    CFootingToolDlg(wxWindow* parent, const wxString& title, const wxString& name);

    wxNotebook* Notebook() const { return notebook_; }
    CFootingDetailsPanel* DetailsPage() const { return details_; }

    // The printout of the Details page (the caller owns it).
    CFootingPrintout* MakePrintout(PrintClock clock = LocalPrintTime);
    void Print();
    void Preview();

    // Shows page i (its first control takes the focus); nothing for an index out of range.
    void ShowPage(int index);
    // Writes every input page to the profile.
    virtual void SaveInputs() = 0;

protected:
    virtual const CFootingDetails& Details() const = 0;
    virtual StringList InputLines() const = 0;
    // An input page in the notebook; `slot` holds it before the notebook shows
    // it, so the page's events may already reach it there.
    void AddFieldsPage(CFootingFieldsPanel*& slot, const char* tab, CFootingPage& page,
                       const std::vector<FootingRow>& rows, int pictureWindowId, int pictureId,
                       const CFootingFieldsPanel::FieldEvent& onChange, const CFootingFieldsPanel::FieldEvent& onFocus,
                       const char* note = "");
    // The details page as the notebook's last page; call after the input pages.
    void AddDetailsPage(int printId);
    // Lays the window out: notebook over `results`.
    void Finish(wxSizer* results);
    std::vector<wxWindow*> notebookPages_;

private:
    wxNotebook* notebook_ = nullptr;
    CFootingDetailsPanel* details_ = nullptr;
};
