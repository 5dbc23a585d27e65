#pragma once
// "Connection Rupture": the window of CRuptureTool (calculators/RuptureTool.h).
// Thickness, Fy, Fu and the hole-damage box; the hole list (report mode,
// "Hole", "X", "Y", "Diameter") with Add, Edit (also a double click) and
// Delete through the "Add hole"/"Edit hole" dialog; the rupture capacity, the
// segments of the fracture path with the details of the selected one, the
// explanatory picture 342 and the sketch of holes and path. The tool holds
// every text and decides everything; the window mirrors it. Closing, Escape
// and Enter neither end nor change it: the frame's tool is only hidden.

#include "calculators/RuptureTool.h"

#include "calculators/ui/CalculatorControls.h"

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/window.h>

#include <vector>

class CDrawEmf;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxListView;
class wxStaticText;
class wxTextCtrl;

// The sketch control: white, and 10 units inside it the tool's sketch fitted
// with one scale, Y upward.
class CDrawStaticRupture : public CSketchWindow {
public:
    CDrawStaticRupture(wxWindow* parent, wxWindowID id, const wxSize& size, const CRuptureTool& tool);

protected:
    DeviceDrawing Draw(wxDC& dc, const DeviceRect& client) override;

private:
    const CRuptureTool& tool_;
};

// "Add hole" / "Edit hole": X, Y and diameter texts, OK and Cancel. Nothing
// is validated.
class CRuptureAddEditHole : public wxDialog {
public:
    CRuptureAddEditHole(wxWindow* parent, bool edit, const std::string& x = "", const std::string& y = "",
                        const std::string& diameter = "");

    std::string X() const;
    std::string Y() const;
    std::string Diameter() const;
    wxTextCtrl* Field(int k) const { return fields_[k]; }

private:
    wxTextCtrl* fields_[3] = {};
};

class CRuptureDlg : public wxDialog {
public:
    static constexpr const char* kWindowName = "ConnectionRuptureTool";

    explicit CRuptureDlg(wxWindow* parent);

    CRuptureTool& Tool() { return tool_; }
    // The tool's state into the controls.
    void Mirror();

    // The buttons' work, as they run it.
    void RunAdd();
    void RunEdit();
    void RunDelete();

    // Test access.
    wxTextCtrl* Thickness() const { return thickness_; }
    wxTextCtrl* Fy() const { return fy_; }
    wxTextCtrl* Fu() const { return fu_; }
    wxCheckBox* HoleDamage() const { return damage_; }
    wxListView* Holes() const { return holes_; }
    wxStaticText* Result() const { return result_; }
    wxListBox* Segments() const { return segments_; }
    wxStaticText* Details() const { return details_; }
    CDrawEmf* Picture() const { return picture_; }
    CDrawStaticRupture* Sketch() const { return sketch_; }

private:
    void OnInputs();
    void OnSegment();
    int SelectedRow() const;

    CRuptureTool tool_;
    wxTextCtrl* thickness_ = nullptr;
    wxTextCtrl* fy_ = nullptr;
    wxTextCtrl* fu_ = nullptr;
    wxCheckBox* damage_ = nullptr;
    wxListView* holes_ = nullptr;
    // The columns' own widths (ui/TextFit.h widens them to their texts).
    std::vector<int> holeWidths_;
    wxStaticText* result_ = nullptr;
    wxListBox* segments_ = nullptr;
    wxStaticText* details_ = nullptr;
    CDrawEmf* picture_ = nullptr;
    CDrawStaticRupture* sketch_ = nullptr;
};
