#pragma once
// The window pieces the three footing tools share: the Details page (the
// calculation list, "Print" and "Preview"), the printout of the Details listing
// over CFootingDetails, and the tool window's base: the record form's host in a
// tool's window (records/ui/RecordFormDlg.h) over the tool's form table
// (footing/FootingFormTable.h), with the Details page after the input pages,
// the result texts, mirroring the form, hiding on close, saving on close and
// when destroyed.
//
// The input pages hand every change to the form model at once and only mirror
// what the form holds; they convert no number.

#include "footing/FootingDetails.h"
#include "footing/FootingForm.h"
#include "footing/FootingFormTable.h"
#include "records/ui/RecordFormDlg.h"
#include "ui/Printing.h"
#include "ui/ResourceIds.h"

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/print.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBoldStatic;
class CDrawEmf;
class wxButton;
class wxChoice;
class CSectionDataV9;
class wxWindow;
class wxListBox;
class wxBookCtrlBase;
class wxStaticText;
class wxTextCtrl;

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

// The controls of one input page of a tool, found through the host's page of
// the field table by their control ids (ids repeat between the pad and pier
// tool's pages).
class CFootingToolDlg;
class CFootingInputPage {
public:
    CFootingInputPage(const CFootingToolDlg& tool, int page) : tool_(&tool), page_(page) {}
    wxWindow* Control(int id) const;
    wxTextCtrl* Edit(int id) const;
    wxChoice* List(int id) const;
    // The page's picture and the picture it shows.
    CDrawEmf* Picture() const;
    int PictureId() const;
    // The control that takes the focus when the page is shown.
    wxWindow* FirstControl() const;

private:
    const CFootingToolDlg* tool_;
    int page_;
};

// The parts a tool's window is made over: the tool's form, loaded, and its
// field table. Made before the window (the host shows the table).
struct CFootingToolParts {
    std::unique_ptr<CFootingForm> footing;
    std::unique_ptr<CFootingFormTable> table;
};

// Makes a tool's parts: its form (`Form` over the section database) with its
// pages loaded, and the table of the layouts.
template <class Form>
CFootingToolParts MakeFootingToolParts(const CSectionDataV9* database, const std::string& title,
                                       std::vector<FootingPageLayout> layouts,
                                       CFootingFormTable::PictureRule onFocus = {})
{
    auto form = std::make_unique<Form>(database);
    form->LoadPages();
    auto table = std::make_unique<CFootingFormTable>(*form, title, std::move(layouts), std::move(onFocus));
    return {std::move(form), std::move(table)};
}

// A footing tool's window: the record form's host as a fixed-size tool window
// with the form's input pages, the Details page after them and the tool's
// results strip under them. Every edit goes to the form
// (CFootingForm::OnFieldChange), then the window mirrors the form. Closing it
// (close box, Escape) saves every input page and hides it; Enter does nothing.
// (The parts come first: the host is made over their table.)
class CFootingToolDlg : private CFootingToolParts, public CRecordFormDlg {
public:
    // `name`: the window's name; `printId`: the Details page's "Print" id.
    CFootingToolDlg(wxWindow* parent, CFootingToolParts parts, const wxString& name, int printId);

    wxBookCtrlBase* Notebook() const { return Book(); }
    CFootingDetailsPanel* DetailsPage() const { return details_; }
    // The controls of the input page of the form's page number.
    const CFootingInputPage* Inputs(int page) const { return &inputs_.at(static_cast<std::size_t>(page)); }
    // The result text of the form's result number.
    CBoldStatic* Result(int result) const { return results_.at(static_cast<std::size_t>(result)); }
    const CFootingFormTable& Table() const { return *table; }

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
    CFootingForm& FootingForm() const { return *footing; }
    // The text of result `result`, in `owner`, with its control id.
    CBoldStatic* AddResult(wxWindow* owner, int result, int id);
    // The weight text of the tools that show one.
    static wxStaticText* MakeWeightText(wxWindow* parent);
    // A changed text, the control widened when it would cut the text.
    static void ShowText(wxStaticText* control, const std::string& text);
    // The results strip under the pages, then the window shown as the form holds it.
    void Finish(wxSizer* results);

private:
    // The result texts and the Details list as the form holds them.
    void MirrorResults();
    const CFootingDetails& Details() const { return footing->Details; }
    StringList InputLines() const;

    CFootingDetailsPanel* details_ = nullptr;
    std::vector<CFootingInputPage> inputs_;
    std::vector<CBoldStatic*> results_;
};
