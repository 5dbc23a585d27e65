#pragma once
// The two lowest-weight search dialogs of the footing tools, modal, over their
// core searches: "Footing optimization" (the grillage search's settings in a
// property grid) and "Plate Footing Optimization" (the fixed inputs, the depth
// range, the plate and the stub). The search runs on a CWorker of the dialog;
// its progress reaches the window through CallAfter, guarded by a link the
// dialog cuts when it goes, and nothing pumps messages. Cancel or the close box
// stops the worker; the dialog ends only after the worker has returned, and
// the window thread never waits on it. The search's messages (the report, the
// error) are collected on the worker and shown on the window thread once the
// run has returned. Which controls show in each state, and the progress texts,
// are the core's CFootingSearchState.

#include "footing/FootingToolState.h"
#include "footing/GrillageFootingOptimization.h"
#include "footing/PlateFootingOptimization.h"
#include "model/Worker.h"

#include <wx/dialog.h>

#include <memory>
#include <mutex>

class wxButton;
class wxChoice;
class wxGauge;
class wxListBox;
class wxPropertyGrid;
class wxStaticText;
class wxTextCtrl;

// How the worker reaches a search dialog: cut (null) when the dialog goes.
struct FootingSearchLink {
    std::mutex mutex;
    wxDialog* dialog = nullptr;
    template <class F>
    void Post(F&& f)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (dialog) dialog->CallAfter(std::forward<F>(f));
    }
};

// What both dialogs share: the state, the worker, the progress controls and the buttons.
class CFootingSearchDlg : public wxDialog {
public:
    CFootingSearchDlg(wxWindow* parent, const wxString& title, const char* countedItems);
    ~CFootingSearchDlg() override;

    const CFootingSearchState& State() const { return state_; }
    wxButton* BeginButton() const { return begin_; }
    wxButton* CancelButton() const { return cancel_; }
    wxStaticText* CountText() const { return count_; }
    wxGauge* ProgressBar() const { return bar_; }
    wxStaticText* ProgressText() const { return progressText_; }
    wxStaticText* BestText() const { return bestText_; }
    // The messages of the last run, as shown.
    const StringList& RunMessages() const { return runMessages_; }

    void Begin();
    // Cancel, Escape or the close box.
    void CancelOrClose();

protected:
    // The search itself, on the worker's thread.
    virtual void RunSearch(std::stop_token stop, const FootingProgressSink& sink) = 0;
    // Shows or hides the settings controls.
    virtual void ShowSettings(bool shown) = 0;
    // A stopped run leaves no result, even one that ended before the stop arrived.
    virtual void DropResult() = 0;
    // Makes the buttons, the count text and the progress controls; the dialog
    // lays them out under `settings`.
    void Finish(wxSizer* settings);
    void SetCount(const std::string& text, bool valid);
    void ApplyState();

    CFootingSearchState state_;
    CWorker worker_;  // after the searches of the dialogs: stopped and joined before they go

private:
    void RunEnded(const StringList& messages);

    std::shared_ptr<FootingSearchLink> link_;
    wxButton* begin_ = nullptr;
    wxButton* cancel_ = nullptr;
    wxStaticText* count_ = nullptr;
    wxGauge* bar_ = nullptr;
    wxStaticText* progressText_ = nullptr;
    wxStaticText* bestText_ = nullptr;
    wxSizer* progress_ = nullptr;
    StringList runMessages_;
};

// "Footing optimization": the grillage search.
class CFootingDesignOptimizationDlg : public CFootingSearchDlg {
public:
    CFootingDesignOptimizationDlg(wxWindow* parent, const FootingSectionList& catalogue,
                                  const CGrillageFootingCapacity& designInputs);
    ~CFootingDesignOptimizationDlg() override;

    CGrillageFootingOptimization& Search() { return *search_; }
    wxPropertyGrid* Grid() const { return grid_; }
    // Reads every item of the grid into the search (after each change).
    void ReadGrid();
    // Sets an item's text as the user would ("Depth.Start", "Stub.Section"...), then reads the grid.
    void SetItem(const wxString& name, const wxString& text);

protected:
    void RunSearch(std::stop_token stop, const FootingProgressSink& sink) override;
    void ShowSettings(bool shown) override;
    void DropResult() override { search_->ResultAvailable = false; }

private:
    std::unique_ptr<CGrillageFootingOptimization> search_;
    wxPropertyGrid* grid_ = nullptr;
};

// "Plate Footing Optimization": the plate search.
class CPlateFootingOptimizationDlg : public CFootingSearchDlg {
public:
    CPlateFootingOptimizationDlg(wxWindow* parent, const CPlateFootingForm& tool);
    ~CPlateFootingOptimizationDlg() override;

    CPlateFootingOptimization& Search() { return *search_; }
    wxListBox* FixedInputs() const { return fixed_; }
    wxTextCtrl* DepthEdit(int setting) const { return depths_[setting]; }
    wxChoice* PlateList() const { return plate_; }
    wxChoice* StubList() const { return stub_; }

protected:
    void RunSearch(std::stop_token stop, const FootingProgressSink& sink) override;
    void ShowSettings(bool shown) override;
    void DropResult() override { search_->ResultAvailable = false; }

private:
    void ReadControls();
    std::unique_ptr<CPlateFootingOptimization> search_;
    wxListBox* fixed_ = nullptr;
    wxTextCtrl* depths_[3] = {};
    wxChoice* plate_ = nullptr;
    wxChoice* stub_ = nullptr;
    wxWindow* settings_ = nullptr;
};
