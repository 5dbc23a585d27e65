#include "edit/ui/EditPaneWnd.h"

#include "edit/EditCommands.h"
#include "edit/ui/BulkModifyDlg.h"
#include "edit/ui/EditGridList.h"
#include "leg/ui/LegFittingDialogs.h"
#include "options/ui/ModelOptionsSheet.h"
#include "records/ui/RecordDialogOpener.h"
#include "ui/CoreText.h"
#include "ui/controls/TrackingSplitter.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/wrapsizer.h>

#include <algorithm>

namespace {

class NodeData : public wxTreeItemData {
public:
    explicit NodeData(int id) : id(id) {}
    int id;
};

struct ToolSpec {
    int id;
    const char* art;
    const char* label;
    const char* help;
};

// The two toolbars: the record commands, then the member operations.
const ToolSpec kRecordTools[] = {
    {ID_EDIT_ADD, wxART_NEW, "Add", "Add new line"},
    {ID_EDIT_EDIT, wxART_EDIT, "Edit", "Edit current line"},
    {ID_EDIT_DELETE, wxART_DELETE, "Delete", "Delete selected lines"},
    {0, nullptr, nullptr, nullptr},
    {ID_EDIT_CUT, wxART_CUT, "Cut", "Cut the selection and put it on the Clipboard"},
    {ID_EDIT_COPY, wxART_COPY, "Copy", "Copy the selection and put it on the Clipboard"},
    {ID_EDIT_PASTE, wxART_PASTE, "Paste", "Insert Clipboard contents"},
    {0, nullptr, nullptr, nullptr},
    {ID_EDIT_UNDO, wxART_UNDO, "Undo", "Undo the last action"},
};
const ToolSpec kMemberTools[] = {
    {ID_EDIT_ROTATE_PLUS90, wxART_GO_FORWARD, "Rotate +90", "Rotate member +90 degrees"},
    {ID_EDIT_ROTATE_MINUS90, wxART_GO_BACK, "Rotate -90", "Rotate member -90 degrees"},
    {ID_EDIT_ROTATE_PLUS45, wxART_GO_UP, "Rotate +45", "Rotate member +45 degrees"},
    {ID_EDIT_ROTATE_MINUS45, wxART_GO_DOWN, "Rotate -45", "Rotate member -45 degrees"},
    {ID_EDIT_EXPAND, wxART_PLUS, "Expand", "Expand by removing generation"},
    {ID_EDIT_SWAP, wxART_REDO, "Swap", "Swap member joints"},
    {ID_EDIT_TRUSS, wxART_CROSS_MARK, "Truss", "Modify releases to truss"},
    {ID_EDIT_FRAME, wxART_TICK_MARK, "Frame", "Modify releases to frame"},
    {0, nullptr, nullptr, nullptr},
    {ID_EDIT_MODIFY, wxART_REPORT_VIEW, "Modify", "Modify selected rows"},
};

// A tool's picture that reads as enabled: the theme's stock art may be drawn in
// grey, the look of a disabled tool, so grey art is drawn in a dark blue (its
// shape and transparency kept); the disabled picture is the light grey form.
wxBitmap EnabledToolIcon(const wxImage& art)
{
    wxImage image = art.Copy();
    if (!image.HasAlpha() && !image.HasMask()) return wxBitmap(image);
    // Grey on the whole: little colour in the drawn pixels.
    long colour = 0;
    long drawn = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.HasAlpha() && image.GetAlpha(x, y) < 40) continue;
            if (image.HasMask() && image.IsTransparent(x, y)) continue;
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            colour += std::max({r, g, b}) - std::min({r, g, b});
            ++drawn;
        }
    const bool grey = drawn == 0 || colour / drawn < 40;
    if (!grey) return wxBitmap(image);
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Darker grey stays darker: the shading of the art is kept.
            const double shade = image.GetRed(x, y) / 255.0;
            image.SetRGB(x, y, static_cast<unsigned char>(20 + 40 * shade), static_cast<unsigned char>(60 + 60 * shade),
                         static_cast<unsigned char>(150 + 60 * shade));
        }
    return wxBitmap(image);
}

wxToolBar* MakeTools(wxWindow* parent, const ToolSpec* begin, const ToolSpec* end, CEditPanePresenter& pane)
{
    auto* bar = new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    bar->SetToolBitmapSize(wxSize(16, 15));
    for (const ToolSpec* t = begin; t != end; ++t) {
        if (t->id == 0) {
            bar->AddSeparator();
            continue;
        }
        const wxImage art = wxArtProvider::GetBitmap(t->art, wxART_TOOLBAR, wxSize(16, 16)).ConvertToImage();
        bar->AddTool(t->id, t->label, EnabledToolIcon(art), wxBitmap(art.ConvertToDisabled()), wxITEM_NORMAL, t->label);
        bar->SetToolLongHelp(t->id, t->help);
        // The pane's rule decides, whatever sends the command.
        bar->Bind(wxEVT_UPDATE_UI, [&pane, id = t->id](wxUpdateUIEvent& e) { e.Enable(pane.CommandEnabled(id)); },
                  t->id);
        bar->Bind(wxEVT_TOOL, [&pane, id = t->id](wxCommandEvent&) { pane.RunCommand(id); }, t->id);
    }
    bar->Realize();
    return bar;
}

// The system clipboard, as Unicode text.
class CWxEditClipboard : public IEditClipboard {
public:
    bool SetText(const std::string& text) override
    {
        wxClipboardLocker lock;
        if (!lock) return false;
        return wxTheClipboard->SetData(new wxTextDataObject(FromCoreText(text)));
    }
    std::string GetText() override
    {
        wxClipboardLocker lock;
        if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return {};
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data)) return {};
        return ToCoreText(data.GetText());
    }
};

// The pane's keys and the commands they give.
const wxAcceleratorEntry kRecordCommandKeys[] = {
    {wxACCEL_CTRL, 'A', ID_EDIT_ADD},          {wxACCEL_CTRL, 'C', ID_EDIT_COPY},
    {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},  {wxACCEL_CTRL, 'X', ID_EDIT_CUT},
    {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT},  {wxACCEL_NORMAL, WXK_DELETE, ID_EDIT_CUT},
    {wxACCEL_CTRL, 'D', ID_EDIT_DELETE},       {wxACCEL_CTRL, 'E', ID_EDIT_EDIT},
    {wxACCEL_CTRL, 'V', ID_EDIT_PASTE},        {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE},
    {wxACCEL_CTRL, 'Z', ID_EDIT_UNDO},
};

} // namespace

CEditPaneWnd::CEditPaneWnd(wxWindow* parent, CApplication& app)
    : wxPanel(parent, wxID_ANY), pane_(std::make_unique<CEditPanePresenter>(app))
{
    recordTools_ = MakeTools(this, std::begin(kRecordTools), std::end(kRecordTools), *pane_);
    memberTools_ = MakeTools(this, std::begin(kMemberTools), std::end(kMemberTools), *pane_);

    // Modify selected rows: the bulk modify dialog.
    InstallBulkModifyCommand(*pane_, this);

    splitter_ = new CTrackingSplitter(this, ID_EDIT_SPLITTER, wxSP_3DSASH | wxSP_NOBORDER);
    splitter_->SetMinimumPaneSize(kEditSplitterMinimum);
    splitter_->SetSashGravity(0.0); // the tree keeps its width
    tree_ = new wxTreeCtrl(splitter_, ID_EDIT_TREE, wxDefaultPosition, wxDefaultSize,
                           wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    grid_ = new CEditGridList(splitter_, pane_->Grid(), ID_EDIT_GRID);
    splitter_->SplitVertically(tree_, grid_, LoadEditSplitterPosition());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The toolbars wrap: side by side when they fit, else one over the other.
    auto* wrap = new wxWrapSizer(wxHORIZONTAL);
    wrap->Add(recordTools_, 0);
    wrap->Add(memberTools_, 0);
    sizer->Add(wrap, 0, wxEXPAND);
    sizer->Add(splitter_, 1, wxEXPAND);
    SetSizer(sizer);

    tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
        if (syncing_ || !pane_) return;
        auto* data = dynamic_cast<NodeData*>(tree_->GetItemData(e.GetItem()));
        if (data) pane_->TreeSelected(data->id);
    });
    const auto expanded = [this](wxTreeEvent& e, bool open) {
        if (syncing_ || !pane_) return;
        auto* data = dynamic_cast<NodeData*>(tree_->GetItemData(e.GetItem()));
        if (data) pane_->NodeExpanded(data->id, open);
    };
    tree_->Bind(wxEVT_TREE_ITEM_EXPANDED, [expanded](wxTreeEvent& e) { expanded(e, true); });
    tree_->Bind(wxEVT_TREE_ITEM_COLLAPSED, [expanded](wxTreeEvent& e) { expanded(e, false); });

    // Every selection event of the list (a range may come as one) gives the
    // presenter the list's whole selection; it raises one event per change.
    grid_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { e.Skip(); SyncGridSelection(); });
    grid_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) { e.Skip(); SyncGridSelection(); });
    grid_->RowsWindow()->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { e.Skip(); SyncGridSelection(); });
    grid_->RowsWindow()->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) { e.Skip(); SyncGridSelection(); });
    grid_->onEdit = [this] {
        if (pane_) pane_->RunCommand(ID_EDIT_EDIT);
    };

    // The bar drags as a band and moves on release; Escape during a drag leaves it.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE && splitter_->CancelDrag()) return;
        e.Skip();
    });

    pane_->SetView(this);

    clipboard_ = std::make_unique<CWxEditClipboard>();
    opener_ = std::make_unique<CRecordDialogOpener>(this, app, [this] { return mainView_ ? mainView_() : nullptr; });
    // The model options sheet, and the leg, add-multiple-legs and insulator dialogs.
    RegisterModelOptionsSheet(*opener_);
    RegisterLegAndFittingDialogs(*opener_);
    commands_ = std::make_unique<CEditCommands>(*pane_, *opener_, *clipboard_);
    commands_->Register();
    BindRecordCommandKeys();
}

CEditPaneWnd::~CEditPaneWnd() { ClosePane(); }

void CEditPaneWnd::BindRecordCommandKeys()
{
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(kRecordCommandKeys)), kRecordCommandKeys));
    // The pane's keys come before the tree's and the grid's own (Ctrl+A adds
    // rather than selecting every row); a disabled command does nothing.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        const int command = GetAcceleratorTable()->GetCommand(e);
        if (command == -1 || !pane_) {
            e.Skip();
            return;
        }
        pane_->RunCommand(command);
    });
    // Paste's rule reads the clipboard's text as it was when the pane got the focus.
    const auto focused = [this](wxFocusEvent& e) {
        e.Skip();
        RefreshClipboard();
    };
    tree_->Bind(wxEVT_SET_FOCUS, focused);
    grid_->Bind(wxEVT_SET_FOCUS, focused);
    grid_->RowsWindow()->Bind(wxEVT_SET_FOCUS, focused);
}

void CEditPaneWnd::RefreshClipboard()
{
    if (commands_) commands_->ClipboardChanged(clipboard_->GetText());
}

void CEditPaneWnd::ClosePane()
{
    if (!pane_) return;
    SaveEditSplitterPosition(splitter_->GetSashPosition());
    commands_.reset();
    opener_.reset();
    pane_->SetView(nullptr);
    grid_->onEdit = nullptr;
    // The grid model goes with the presenter; the list must not ask it for cells.
    grid_->SetItemCount(0);
    pane_->Grid().OnFilled = nullptr;
    grid_->ForgetModel();
    pane_.reset();
}

wxTreeItemId CEditPaneWnd::ItemOf(int node) const
{
    const auto found = items_.find(node);
    return found == items_.end() ? wxTreeItemId() : wxTreeItemId(found->second);
}

void CEditPaneWnd::TreeRebuilt()
{
    syncing_ = true;
    tree_->Freeze();
    tree_->DeleteAllItems();
    items_.clear();
    const wxTreeItemId root = tree_->AddRoot("Model");
    for (const EditTreeNode& node : pane_->Nodes()) {
        const wxTreeItemId parent = node.Parent == 0 ? root : ItemOf(node.Parent);
        if (!parent.IsOk()) continue;
        const wxTreeItemId item = tree_->AppendItem(parent, FromCoreText(node.Text), -1, -1, new NodeData(node.Id));
        items_[node.Id] = item.GetID();
    }
    for (const EditTreeNode& node : pane_->Nodes())
        if (node.Expanded && tree_->ItemHasChildren(ItemOf(node.Id))) tree_->Expand(ItemOf(node.Id));
    tree_->Thaw();
    syncing_ = false;
}

void CEditPaneWnd::ShowTreeSelection(int node)
{
    const wxTreeItemId item = ItemOf(node);
    if (!item.IsOk()) return;
    syncing_ = true;
    tree_->SelectItem(item);
    tree_->EnsureVisible(item);
    syncing_ = false;
}

void CEditPaneWnd::ShowGridSelection(const std::vector<int>& rows)
{
    syncing_ = true;
    grid_->SetSelectedItems(rows);
    syncing_ = false;
}

int CEditPaneWnd::GridTopRow() const { return static_cast<int>(grid_->GetTopItem()); }

void CEditPaneWnd::ScrollGridTo(int row)
{
    if (row >= 0) grid_->EnsureItemVisible(row);
}

void CEditPaneWnd::EnsureGridRowVisible(int row)
{
    if (row >= 0 && row < grid_->GetItemCount()) grid_->EnsureVisible(row);
}

void CEditPaneWnd::SyncGridSelection()
{
    // A click or a range changes several rows, each with its event: the
    // presenter hears the list's selection once, after all of them.
    if (syncing_ || !pane_ || syncPending_) return;
    syncPending_ = true;
    CallAfter([this] {
        syncPending_ = false;
        if (pane_) pane_->GridSelected(grid_->GetSelectedItems());
    });
}
