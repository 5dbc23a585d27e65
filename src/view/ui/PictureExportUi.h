#pragma once
// The window side of the plot's picture exports: the bitmap of the view's
// plot area and the "Export Enhanced Metafile" dialog with its preview.

#include "ui/ResizableDialog.h"
#include "view/DeviceDrawing.h"

#include <cstdint>
#include <string>

class C3dView;
class wxCheckBox;
class wxPanel;

// Writes the view's picture inside area (client coordinates) as a bitmap
// file. False with error set when the picture is empty or the file could not
// be written whole.
bool SaveWindowBitmap(const std::string& path, C3dView& view, const DeviceRect& area, std::string& error);
// The bitmap export of the view: the client area less the toolbar band at
// its top; a failure shows the "was not saved correctly" message with the
// reason. True when written.
bool ExportViewBitmap(C3dView& view, const std::string& path, int toolbarHeight);

// "Export Enhanced Metafile": the preview, as wide and high as the view's
// client area allows within its place, and the two options; its placement is
// kept under ("SelectEmf", "WindowSize").
class CSelectEMF : public CResizableDialog {
public:
    CSelectEMF(wxWindow* parent, C3dView& view);

    // The preview keeps the view's proportions within the room the dialog gives it.
    void FitPreview();
    wxPanel* PreviewPanel() const { return previewPanel_; }

    // The preview's records: the background fill and the plot.
    const DeviceDrawing& Preview() const { return preview_; }
    std::uint32_t PreviewBackground() const;
    void SetOptions(bool drawBackground, bool blackWhite);
    // Writes the metafile of the current options; false with error set.
    bool WriteMetafile(const std::string& path, std::string& error);

    bool drawBackground = false;
    bool blackWhite = true;

private:
    void MakePreview();
    void OnOk(wxCommandEvent& event);
    void OnPaintPreview(wxPaintEvent& event);

    C3dView& view_;
    DeviceDrawing preview_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    wxCheckBox* background_ = nullptr;
    wxCheckBox* blackAndWhite_ = nullptr;
    wxPanel* previewPanel_ = nullptr;
};
