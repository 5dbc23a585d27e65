#pragma once
// The window pieces the three footing tools share: an input page built from a
// form page's fields (edits and drop-down lists with their labels and units,
// the explanatory picture), the Details page (the calculation list, "Print" and
// "Preview"), the printout of the Details listing over CFootingDetails, and the
// tool window's base (the notebook of a form's pages from a layout table, the
// result texts, mirroring the form, hiding on close, saving on close and when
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

class CBoldStatic;
class CDrawEmf;
class wxButton;
class wxChoice;
class wxControl;
class wxListBox;
class wxNotebook;
class wxStaticText;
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

// One input page of a tool: the form's page, its tab, the picture window's id
// and the picture it opens with (0: none), its rows and the note under them.
struct FootingPageLayout {
    int page;
    const char* tab;
    int pictureWindowId;
    int pictureId;
    std::vector<FootingRow> rows;
    const char* note = "";
};

// A footing tool's window: a fixed-size captioned window with a notebook of
// the form's input pages and the Details page above the tool's results.
// Every edit goes to the form (CFootingForm::OnFieldChange), then the window
// mirrors the form. Closing it (close box, Escape) saves every input page and
// hides it; Enter does nothing.
class CFootingToolDlg : public wxDialog {
public:
    using FocusEvent = std::function<void(int page, int id)>;

    CFootingToolDlg(wxWindow* parent, const wxString& title, const wxString& name);

    wxNotebook* Notebook() const { return notebook_; }
    CFootingDetailsPanel* DetailsPage() const { return details_; }
    // The input page of the form's page number.
    CFootingFieldsPanel* Page(int page) const { return fieldPages_.at(static_cast<std::size_t>(page)); }
    // The result text of the form's result number.
    CBoldStatic* Result(int result) const { return results_.at(static_cast<std::size_t>(result)); }

    // The printout of the Details page (the caller owns it).
    CFootingPrintout* MakePrintout(PrintClock clock = LocalPrintTime);
    void Print();
    void Preview();

    // Shows page i (its first control takes the focus); nothing for an index out of range.
    void ShowPage(int index);
    // Writes every input page to the profile.
    void SaveInputs();
    // Every control, result text and the Details list show the form again.
    virtual void Mirror();

protected:
    // The form's input pages in the notebook, in page order, then the Details
    // page; `onFocus` (may be empty) hears a control's getting the focus.
    void AddPages(CFootingForm& form, const std::vector<FootingPageLayout>& layouts, int printId,
                  const FocusEvent& onFocus = {});
    // The text of result `result`, in `owner`, with its control id.
    CBoldStatic* AddResult(wxWindow* owner, int result, int id);
    // The weight text of the tools that show one.
    static wxStaticText* MakeWeightText(wxWindow* parent);
    // A changed text, the control widened when it would cut the text.
    static void ShowText(wxStaticText* control, const std::string& text);
    // Lays the window out: notebook over `results`.
    void Finish(wxSizer* results);

private:
    const CFootingDetails& Details() const { return form_->Details; }
    StringList InputLines() const;

    CFootingForm* form_ = nullptr;
    wxNotebook* notebook_ = nullptr;
    CFootingDetailsPanel* details_ = nullptr;
    std::vector<wxWindow*> notebookPages_;
    std::vector<CFootingFieldsPanel*> fieldPages_;
    std::vector<CBoldStatic*> results_;
};
