#pragma once
// The three dialogs of Calculate Loads: choosing a tower type and its
// structures, the run's progress (the run goes on DRQ's worker; Cancel only asks
// it to stop and the dialog closes when it ends), and the list of the problems
// a calculation found.

#include "wireload/CalculationRun.h"
#include "wireload/DrqStates.h"

#include <wx/dialog.h>

#include <functional>
#include <memory>

class wxButton;
class wxCheckBox;
class wxGrid;
class wxListBox;
class wxStaticText;

class CCalculateLoadsDlg : public wxDialog {
public:
    CCalculateLoadsDlg(wxWindow* parent, const CDRQView& view);

    CCalculateLoadsState& State() { return Loads; }
    wxListBox* TypeList() const { return Types; }
    wxGrid* TowerGrid() const { return Towers; }
    wxCheckBox* DisplayCalculations() const { return Display; }
    // The list's choice: the grid and the count follow.
    void ChooseTowerType(int index);
    // OK: refused with a message while no type or no structure is selected.
    void Accept();

private:
    CCalculateLoadsState Loads;
    wxListBox* Types = nullptr;
    wxGrid* Towers = nullptr;
    wxCheckBox* Display = nullptr;
    wxStaticText* Count = nullptr;
};

class CCalculationProgressDlg : public wxDialog, private ICalculationRunSink {
public:
    CCalculationProgressDlg(wxWindow* parent, const CDRQView& view, const CalculationRunRequest& request);
    ~CCalculationProgressDlg() override;

    const CCalculationProgressState& State() const { return Progress; }
    wxListBox* Lines() const { return LineList; }
    // OK, Cancel and closing the window.
    void RequestClose();
    // Whether the run's result was opened (the model in its program, a listing
    // in the viewer); the window thread opens it when the run hands over.
    bool ResultOpened() const { return Opened; }

    // Called on the worker with each progress line before it is shown: tests
    // hold the run there.
    static std::function<void(const std::string&)>& WorkerLineHook();

private:
    void Start();
    void AddProgressLine(const std::string& line) override;
    void ShowCalculationErrors(const StringList& errors) override;
    void RunEnded(bool wrote) override;
    // Runs `f` on the user-interface thread while this dialog exists.
    void OnUiThread(std::function<void()> f);
    void UpdateButtons();

    CalculationRunRequest Request;
    CCalculationProgressState Progress;
    wxListBox* LineList = nullptr;
    wxButton* Ok = nullptr;
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    bool Opened = false;
    std::unique_ptr<CCalculationRun> Run;
};

class CCalculationErrorDlg : public wxDialog {
public:
    CCalculationErrorDlg(wxWindow* parent, const StringList& messages);
    wxListBox* List() const { return Messages; }

private:
    wxListBox* Messages = nullptr;
};
