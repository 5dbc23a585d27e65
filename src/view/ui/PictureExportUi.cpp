/*
 * Saves the 3D view's plot as a picture, either as a bitmap of the window or as an enhanced
 * metafile chosen in a dialog. The bitmap path captures what the view shows and crops it. The
 * dialog instead asks the view for its drawing records, once for the preview and again when the
 * file is written, so both follow the same two options and the view size noted at construction. A
 * change of option passes through SetOptions, which rebuilds the preview; painting only replays
 * the stored records.
 */
#include "view/ui/PictureExportUi.h"

#include "model/Services.h"
#include "ui/ResourceIds.h"
#include "view/PictureFiles.h"
#include "view/export/PictureExport.h"
#include "ui/DevicePainter.h"
#include "view/ui/ModelExportDialogs.h"
#include "view/ui/View3d.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

bool SaveWindowBitmap(const std::string& path, C3dView& view, const DeviceRect& area, std::string& error)
{
    const RgbImage picture = CropImage(view.CaptureImage(), area);
    if (picture.width <= 0 || picture.height <= 0) {
        error = "The picture is empty.";
        return false;
    }
    return WriteBmpFile(path, picture, error);
}

bool ExportViewBitmap(C3dView& view, const std::string& path, int toolbarHeight)
{
    // Carries out any pending repaint at once, so the capture does not pick up stale contents.
    view.Update();
    const wxSize client = view.GetClientSize();
    std::string error;
    if (SaveWindowBitmap(path, view, {0, toolbarHeight, client.x, client.y}, error)) return true;
    ShowMessage("%s", BitmapNotSavedMessage(path, error).c_str());
    return false;
}

CSelectEMF::CSelectEMF(wxWindow* parent, C3dView& view)
    : CResizableDialog(parent, "Export Enhanced Metafile", "SelectEmf"), view_(view)
{
    const wxSize client = view.GetClientSize();
    // Both sizes are later divisors for the preview's height and scale, so an empty client area
    // counts as one pixel. They are not read again while the dialog exists.
    viewWidth_ = std::max(1, client.x);
    viewHeight_ = std::max(1, client.y);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    previewPanel_ = new wxPanel(this, IDC_SELECT_EMF_PREVIEW, wxDefaultPosition, wxSize(360, 360 * viewHeight_ / viewWidth_));
    previewPanel_->Bind(wxEVT_PAINT, &CSelectEMF::OnPaintPreview, this);
    top->Add(previewPanel_, 1, wxEXPAND | wxALL, 8);
    auto* side = new wxBoxSizer(wxVERTICAL);
    background_ = new wxCheckBox(this, IDC_SELECT_EMF_BACKGROUND, "Draw background");
    blackAndWhite_ = new wxCheckBox(this, IDC_SELECT_EMF_BLACK_AND_WHITE, "Black && White");
    background_->SetValue(drawBackground);
    blackAndWhite_->SetValue(blackWhite);
    side->Add(background_, 0, wxALL, 4);
    side->Add(blackAndWhite_, 0, wxALL, 4);
    side->AddStretchSpacer();
    side->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    side->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    top->Add(side, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);
    FinishLayout();
    // Either box sends the state of both, so SetOptions gets a complete pair whichever one was
    // clicked.
    auto changed = [this](wxCommandEvent&) { SetOptions(background_->GetValue(), blackAndWhite_->GetValue()); };
    background_->Bind(wxEVT_CHECKBOX, changed);
    blackAndWhite_->Bind(wxEVT_CHECKBOX, changed);
    Bind(wxEVT_BUTTON, &CSelectEMF::OnOk, this, wxID_OK);
    // After the sizer has arranged the controls, the preview takes the view's proportions.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        // Layout has to come first: it gives the panel back the full room of its cell, which
        // FitPreview then shrinks. Without it, the preview would keep shrinking and never grow
        // with the dialog.
        Layout();
        FitPreview();
    });
    Layout();
    FitPreview();
    MakePreview();
}

void CSelectEMF::FitPreview()
{
    if (!previewPanel_) return;
    // The room the last layout gave the preview (fitting again changes nothing).
    const wxSize room = previewPanel_->GetSize();
    const wxPoint at = previewPanel_->GetPosition();
    if (room.x <= 0 || room.y <= 0) return;
    // The ratios are view pixels per panel pixel, and the larger one limits the size. A view of
    // 800 by 400 in a room of 400 by 400 gives rx = 2 and ry = 1, so the width stays and the
    // height becomes 400 * 1 / 2 = 200.
    const double ry = double(viewHeight_) / room.y;
    const double rx = double(viewWidth_) / room.x;
    wxSize fitted = room;
    if (ry > rx)
        fitted.x = std::max(1, int(room.x * rx / ry));
    else
        fitted.y = std::max(1, int(room.y * ry / rx));
    previewPanel_->SetSize(at.x, at.y, fitted.x, fitted.y);
    previewPanel_->Refresh();
}

std::uint32_t CSelectEMF::PreviewBackground() const
{
    return MetafileBackground(drawBackground, blackWhite, view_.Plot().background);
}

void CSelectEMF::SetOptions(bool background, bool blackAndWhite)
{
    drawBackground = background;
    blackWhite = blackAndWhite;
    // Setting a check box from code sends no event, so this does not come back through the handler
    // that calls it.
    background_->SetValue(background);
    blackAndWhite_->SetValue(blackAndWhite);
    MakePreview();
}

void CSelectEMF::MakePreview()
{
    preview_ = MetafilePicture(view_.DrawPlot(blackWhite), viewWidth_, viewHeight_, PreviewBackground());
    previewPanel_->Refresh();
}

void CSelectEMF::OnPaintPreview(wxPaintEvent&)
{
    wxPaintDC dc(previewPanel_);
    const wxSize size = previewPanel_->GetClientSize();
    // The smaller ratio makes the whole picture fit both ways: an 800 by 400 view in a 400 by 200
    // panel is drawn at 0.5.
    const double scale = std::min(double(size.x) / viewWidth_, double(size.y) / viewHeight_);
    dc.SetUserScale(scale, scale);
    PaintDrawing(dc, preview_);
}

bool CSelectEMF::WriteMetafile(const std::string& path, std::string& error)
{
    // Built anew from the current options rather than taken from preview_, because OnOk sets the
    // options without rebuilding the preview.
    const DeviceDrawing picture =
        MetafilePicture(view_.DrawPlot(blackWhite), viewWidth_, viewHeight_, PreviewBackground());
    return WriteEmfFile(path, picture, {0, 0, viewWidth_, viewHeight_}, error);
}

void CSelectEMF::OnOk(wxCommandEvent&)
{
    drawBackground = background_->GetValue();
    blackWhite = blackAndWhite_->GetValue();
    const std::string path =
        PromptSaveFileName(this, GetModelPathWithExtension(document, "emf"), "Enhanced Metafiles (*.emf)|*.emf", "emf");
    // A cancelled prompt, like a failed write below, leaves the dialog open so the user can try
    // again.
    if (path.empty()) return;
    std::string error;
    if (!WriteMetafile(path, error)) {
        ShowMessage("Error - the enhanced metafile could not be created. %s", error.c_str());
        return;
    }
    EndModal(wxID_OK);
}
