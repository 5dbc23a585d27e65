/*
 * Shows the connection rupture tool as a dialog, with a small second dialog for entering one hole.
 * The calculation and its data live in tool_; the window passes texts in and shows what comes
 * back. Each change of inputs or holes follows the same path: a handler calls tool_, then Mirror
 * rewrites the hole list, result, segments and details and repaints the sketch. Picking a segment
 * is the exception and updates only the details. Closing hides the window, so its contents are
 * there when it is shown again.
 */
#include "calculators/ui/RuptureDlg.h"

#include "calculators/ui/CalculatorControls.h"
#include "ui/TextFit.h"
#include "ui/CoreText.h"
#include "ui/ResourceIds.h"
#include "view/CalculatorPictures.h"
#include "ui/DrawEmf.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// ---- sketch

CDrawStaticRupture::CDrawStaticRupture(wxWindow* parent, wxWindowID id, const wxSize& size, const CRuptureTool& tool)
    : CSketchWindow(parent, id, size), tool_(tool)
{
}

// Asks the tool for a new display list at each paint, so Refresh is enough to show changed data.
DeviceDrawing CDrawStaticRupture::Draw(wxDC&, const DeviceRect& client) { return tool_.DrawSketch(client); }

// ---- hole dialog

CRuptureAddEditHole::CRuptureAddEditHole(wxWindow* parent, bool edit, const std::string& x, const std::string& y,
                                         const std::string& diameter)
    : wxDialog(parent, wxID_ANY, edit ? "Edit hole" : "Add hole")
{
    auto* grid = new wxFlexGridSizer(3, FromDIP(wxSize(6, 6)));
    // When adding, the fields start empty whatever texts were passed in.
    fields_[0] = AddUnitField(this, grid, IDC_RUPTURE_HOLE_X, "X", "inches", edit ? FromCoreText(x) : wxString());
    fields_[1] = AddUnitField(this, grid, IDC_RUPTURE_HOLE_Y, "Y", "inches", edit ? FromCoreText(y) : wxString());
    fields_[2] = AddUnitField(this, grid, IDC_RUPTURE_HOLE_DIAMETER, "Diameter", "inches", edit ? FromCoreText(diameter) : wxString());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, FromDIP(10));
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    SetSizerAndFit(sizer);
    Centre();
}

// These three read the live controls, so they must be called while the dialog object exists. The
// texts come back as typed, with no check here.
std::string CRuptureAddEditHole::X() const { return ToCoreText(fields_[0]->GetValue()); }
std::string CRuptureAddEditHole::Y() const { return ToCoreText(fields_[1]->GetValue()); }
std::string CRuptureAddEditHole::Diameter() const { return ToCoreText(fields_[2]->GetValue()); }

// ---- the tool

CRuptureDlg::CRuptureDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Connection Rupture", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX, kWindowName)
{
    auto* grid = new wxFlexGridSizer(3, FromDIP(wxSize(6, 6)));
    // The edits take their start texts from the tool, so the window and the calculation agree from
    // the outset.
    thickness_ = AddUnitField(this, grid, IDC_RUPTURE_THICKNESS, "Angle / plate thickness", "inches", FromCoreText(tool_.ThicknessText()));
    fy_ = AddUnitField(this, grid, IDC_RUPTURE_FY, "Fy", "ksi", FromCoreText(tool_.FyText()));
    fu_ = AddUnitField(this, grid, IDC_RUPTURE_FU, "Fu", "ksi", FromCoreText(tool_.FuText()));
    damage_ = new wxCheckBox(this, IDC_RUPTURE_DAMAGE, "Include 1/16\" for hole damage");
    damage_->SetValue(tool_.HoleDamage());

    auto* holesBox = new wxStaticBoxSizer(wxVERTICAL, this, "Holes");
    // Controls inside a static box are made children of the box itself, as wxWidgets recommends,
    // and not of the dialog.
    holesBox->Add(new wxStaticText(holesBox->GetStaticBox(), wxID_ANY,
                                   "Enter holes in order to create fracture path from end to edge."),
                  0, wxALL, FromDIP(4));
    holes_ = new wxListView(holesBox->GetStaticBox(), IDC_RUPTURE_HOLES, wxDefaultPosition, FromDIP(wxSize(320, 150)),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    // Kept as a member because Mirror passes these widths to FitListColumns after each refill.
    holeWidths_ = {FromDIP(70), FromDIP(70), FromDIP(70), FromDIP(95)};
    holes_->AppendColumn("Hole", wxLIST_FORMAT_CENTRE, holeWidths_[0]);
    holes_->AppendColumn("X", wxLIST_FORMAT_CENTRE, holeWidths_[1]);
    holes_->AppendColumn("Y", wxLIST_FORMAT_CENTRE, holeWidths_[2]);
    holes_->AppendColumn("Diameter", wxLIST_FORMAT_CENTRE, holeWidths_[3]);
    holesBox->Add(holes_, 1, wxEXPAND | wxALL, FromDIP(4));
    auto* holeButtons = new wxBoxSizer(wxHORIZONTAL);
    holeButtons->Add(new wxButton(holesBox->GetStaticBox(), IDC_RUPTURE_HOLE_ADD, "Add"), 0, wxRIGHT, FromDIP(6));
    holeButtons->Add(new wxButton(holesBox->GetStaticBox(), IDC_RUPTURE_HOLE_EDIT, "Edit"), 0, wxRIGHT, FromDIP(6));
    holeButtons->Add(new wxButton(holesBox->GetStaticBox(), IDC_RUPTURE_HOLE_DELETE, "Delete"), 0);
    holesBox->Add(holeButtons, 0, wxALL, FromDIP(4));

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(grid, 0, wxBOTTOM, FromDIP(6));
    left->Add(damage_, 0, wxBOTTOM, FromDIP(8));
    left->Add(holesBox, 1, wxEXPAND);

    wxSizer* pictures = PictureAndSketch(this, IDC_RUPTURE_PICTURE, kRupturePicture, wxSize(220, 220), wxHORIZONTAL, 8, picture_, [this] {
        // Stores the sketch in sketch_ while returning it for the layout; Mirror needs the
        // pointer.
        return sketch_ = new CDrawStaticRupture(this, IDC_RUPTURE_SKETCH, FromDIP(wxSize(260, 220)), tool_);
    });

    auto* resultsBox = new wxStaticBoxSizer(wxVERTICAL, this, "Results");
    result_ = new wxStaticText(resultsBox->GetStaticBox(), IDC_RUPTURE_RESULT, "", wxDefaultPosition, FromDIP(wxSize(300, -1)));
    resultsBox->Add(result_, 0, wxALL, FromDIP(4));
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    auto* segmentColumn = new wxBoxSizer(wxVERTICAL);
    segmentColumn->Add(new wxStaticText(resultsBox->GetStaticBox(), wxID_ANY, "Segment"), 0, wxBOTTOM, FromDIP(2));
    segments_ = new wxListBox(resultsBox->GetStaticBox(), IDC_RUPTURE_SEGMENTS, wxDefaultPosition, FromDIP(wxSize(150, 170)));
    segmentColumn->Add(segments_, 1, wxEXPAND);
    auto* detailsColumn = new wxBoxSizer(wxVERTICAL);
    detailsColumn->Add(new wxStaticText(resultsBox->GetStaticBox(), wxID_ANY, "Details"), 0, wxBOTTOM, FromDIP(2));
    details_ = new wxStaticText(resultsBox->GetStaticBox(), IDC_RUPTURE_DETAILS, "", wxDefaultPosition, FromDIP(wxSize(320, 170)));
    detailsColumn->Add(details_, 1, wxEXPAND);
    lower->Add(segmentColumn, 0, wxEXPAND | wxRIGHT, FromDIP(8));
    lower->Add(detailsColumn, 1, wxEXPAND);
    resultsBox->Add(lower, 1, wxEXPAND | wxALL, FromDIP(4));

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(pictures, 0, wxEXPAND | wxBOTTOM, FromDIP(8));
    right->Add(resultsBox, 1, wxEXPAND);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 0, wxEXPAND | wxALL, FromDIP(8));
    top->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, FromDIP(8));
    SetSizerAndFit(top);
    Centre();

    // Bound only now, when the controls exist and hold their start values, so that building the
    // window cannot run OnInputs with pointers not yet set.
    for (wxTextCtrl* edit : {thickness_, fy_, fu_}) edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnInputs(); });
    damage_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnInputs(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunAdd(); }, IDC_RUPTURE_HOLE_ADD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunEdit(); }, IDC_RUPTURE_HOLE_EDIT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunDelete(); }, IDC_RUPTURE_HOLE_DELETE);
    // Activating a row edits it, as the Edit button does. Enter in the list does not get this far,
    // because the key hook below swallows it.
    holes_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { RunEdit(); });
    segments_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSegment(); });
    // Enter does nothing; Escape and the close box only hide the tool.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE) {
            Hide();
            return;
        }
        // With the focus on a button Enter is let through, so that it can still press that button.
        if ((e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) && !dynamic_cast<wxButton*>(FindFocus()))
            return;
        // Without this the other keys would never reach the edits and lists.
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // A close that cannot be refused, such as a forced one, goes on to the default handling.
        if (!e.CanVeto()) {
            e.Skip();
            return;
        }
        // Refusing the close keeps the window and tool_ alive, along with the holes entered so
        // far.
        e.Veto();
        Hide();
    });
    // First fill of the list, results and sketch from the tool's start state.
    Mirror();
}

void CRuptureDlg::Mirror()
{
    // The hole rows, as the tool numbers them.
    const std::vector<RuptureHoleRow>& rows = tool_.Rows();
    // Remembered because DeleteAllItems drops the selection. It is a row index, not a hole, so it
    // goes back to whatever hole now stands in that row.
    const long selected = holes_->GetFirstSelected();
    // Holds back repainting while the rows are rebuilt; it must be paired with the Thaw below.
    holes_->Freeze();
    holes_->DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long item = holes_->InsertItem(static_cast<long>(i), FromCoreText(rows[i].number));
        holes_->SetItem(item, 1, FromCoreText(rows[i].x));
        holes_->SetItem(item, 2, FromCoreText(rows[i].y));
        holes_->SetItem(item, 3, FromCoreText(rows[i].diameter));
    }
    // An index past the end, after the list has become shorter, is dropped.
    if (selected >= 0 && selected < static_cast<long>(rows.size())) holes_->Select(selected);
    FitListColumns(*holes_, holeWidths_);
    holes_->Thaw();
    result_->SetLabel(FromCoreText(tool_.ResultText()));
    // The segment list keeps its selection only while its labels stay.
    wxArrayString labels;
    for (const std::string& label : tool_.SegmentLabels()) labels.Add(FromCoreText(label));
    // Set would clear the selection, so it runs only when the labels differ.
    if (segments_->GetStrings() != labels) segments_->Set(labels);
    // Without details no segment counts as chosen, so the list must not show one.
    if (tool_.DetailsText().empty()) segments_->SetSelection(wxNOT_FOUND);
    details_->SetLabel(FromCoreText(tool_.DetailsText()));
    sketch_->Refresh();
}

void CRuptureDlg::OnInputs()
{
    // All four inputs are sent whichever one changed. Mirror does not write to the edits, so the
    // cursor stays put and no further text event is set off.
    tool_.SetThicknessText(ToCoreText(thickness_->GetValue()));
    tool_.SetFyText(ToCoreText(fy_->GetValue()));
    tool_.SetFuText(ToCoreText(fu_->GetValue()));
    tool_.SetHoleDamage(damage_->GetValue());
    Mirror();
}

void CRuptureDlg::OnSegment()
{
    const int k = segments_->GetSelection();
    // The tool is told the segment's label, not its index; an empty string means none is selected.
    tool_.SelectSegment(k == wxNOT_FOUND ? std::string() : ToCoreText(segments_->GetString(static_cast<unsigned>(k))));
    details_->SetLabel(FromCoreText(tool_.DetailsText()));
}

// Gives -1 when no row is selected, which callers pass on to the tool for its answer.
int CRuptureDlg::SelectedRow() const { return static_cast<int>(holes_->GetFirstSelected()); }

void CRuptureDlg::RunAdd()
{
    CRuptureAddEditHole dialog(this, false);
    if (dialog.ShowModal() != wxID_OK) return;
    // Read after ShowModal has returned, while the dialog object is still in scope. Cancel leaves
    // both the tool and the window untouched.
    tool_.AddHole(dialog.X(), dialog.Y(), dialog.Diameter());
    Mirror();
}

void CRuptureDlg::RunEdit()
{
    const int row = SelectedRow();
    // Has to come before the lookup below, where a row of -1 would become a huge index.
    if (!tool_.CanEdit(row)) return;
    const RuptureHoleRow& hole = tool_.Rows()[static_cast<std::size_t>(row)];
    CRuptureAddEditHole dialog(this, true, hole.x, hole.y, hole.diameter);
    if (dialog.ShowModal() != wxID_OK) return;
    // The row still refers to the same hole, since the modal dialog keeps the user from changing
    // the list in the meantime.
    tool_.EditHole(row, dialog.X(), dialog.Y(), dialog.Diameter());
    Mirror();
}

void CRuptureDlg::RunDelete()
{
    const int row = SelectedRow();
    // When the tool declines, the list and its selection stay as they were.
    if (!tool_.DeleteHole(row)) return;
    // Deselects before Mirror, which would otherwise put the selection back on the same index.
    // After deleting the second of three holes that would be the former third, and another Delete
    // would remove it.
    holes_->Select(row, false);
    Mirror();
}
