#pragma once
// The edit grid's window: the owner-data list over a CEditGridModel. It lays
// out the view's columns (widths from the model) and its row count after every
// fill, hands each cell it paints from the model's store, opens the header
// menus the model names and passes their commands back with the list's current
// widths. A double click goes to onEdit (the pane's Edit).
//
// User-interface thread only. The model must outlive the window.

#include "ui/controls/QuickList.h"

#include <functional>
#include <vector>

class CEditGridModel;

class CEditGridList : public CQuickList {
public:
    CEditGridList(wxWindow* parent, CEditGridModel& model, wxWindowID id = wxID_ANY);
    ~CEditGridList() override;
    // The model is gone (its owner closed first): the list no longer touches it.
    void ForgetModel() { modelGone_ = true; }

    CEditGridModel& Model() { return model_; }
    std::function<void()> onEdit;

    // Columns, empty-list text and row count of the model's view, row 0 at the top.
    void Render();
    std::vector<int> ColumnWidths() const;
    // What a left click on the header does: the column's menu at the point.
    void ShowHeaderMenu(int column, const wxPoint& screenPoint);
    // A header menu command (sort ascending, descending, save column widths).
    void RunHeaderCommand(int command);

private:
    // The label column never shows less than its widest label: a narrower
    // width (the view's default, a saved width) is widened after a fill.
    void WidenLabelColumn();

    CEditGridModel& model_;
    bool modelGone_ = false;
};
