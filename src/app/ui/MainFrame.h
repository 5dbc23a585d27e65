#pragma once
// The main window: a ribbon (File, Home and Tools/Export pages) over five
// docking panes in their default places (Edit left; Details, Analysis / Model
// Checker and Debug messages stacked on the right; Data viewer at the bottom)
// around the lines of the selected part of the model. The layout is kept in the
// profile section "Workspace"; the recent documents in the program's own list.
// It talks only to the application object and to the core's rules.

#include "app/Application.h"
#include "app/RecentFiles.h"
#include "app/UsersGuide.h"
#include "app/MessageLog.h"
#include "app/Recovery.h"
#include "ui/FrameHost.h"
#include "ui/CommandTable.h"
#include "ui/ToolWindows.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <functional>
#include <map>
#include <memory>

class CAnalysisWnd;
class IEditPaneSelection;
class CDataViewerWnd;
class IEditPaneSelection;
class IViewPeers;
class CLimitTools;
class CEditPaneWnd;
class CWxServices;
class CMainView;
class CDetailsWnd;
class CReportCommands;
class wxRibbonBar;
class wxRibbonButtonBar;

class CMainFrame : public wxFrame, public IFrameHost {
public:
    explicit CMainFrame(CWxServices& services);
    ~CMainFrame() override;

    // Opens a model file as the document (no questions); false when it was not read.
    bool OpenModel(const wxString& path);
    // Save As: asks for the path (the model's own name and folder proposed) and
    // saves; false when cancelled or the save failed.
    bool SaveAs();
    // File Open's work after the file was chosen: an older model file is asked
    // about, converted to the file the user names and opened; others are opened.
    bool OpenChosenFile(const wxString& path);
    void NewModel();
    void RunAnalysis() override;
    IEditPaneSelection* EditSelection() override;
    void RunModelChecker();

    // The five panes by name: "edit", "details", "analysis", "debug", "dataviewer".
    static const char* const PaneNames[5];
    void TogglePane(const wxString& name);
    // Asks, and on Yes puts the panes back in their default places.
    void RestoreWindowPositions();
    void ShowAbout();
    void ShowUsersGuide();

    // Test access.
    // The Edit pane, its model tree and its grid.
    CEditPaneWnd* EditPane() const { return editPane_; }
    wxTreeCtrl* Tree() const;
    wxListCtrl* Lines() const;
    CMainView* View() const override { return view_; }
    CDetailsWnd* Details() const { return details_; }
    wxListCtrl* AnalysisOutput() const;
    CAnalysisWnd* AnalysisPane() const { return analysis_; }
    CDataViewerWnd* DataViewer() const { return dataViewer_; }
    CLimitTools* LimitTools() const { return limitTools_.get(); }
    wxListBox* DebugList() const { return messages_; }
    CMessageLog& MessageLog() { return messageLog_; }
    wxRibbonBar* Ribbon() const { return ribbon_; }
    wxAuiManager& Panes() { return aui_; }
    // The check mark the ribbon shows on a pane toggle.
    bool ToggleChecked(int id) const;
    const CRecentFiles& RecentFiles() const { return recent_; }
    // Labels of the Recent Documents menu, newest first.
    std::vector<wxString> RecentDocumentLabels() const;
    CModelDocument& Document() override { return app_->Document(); }
    CApplication& App() override { return *app_; }
    wxFrame& Frame() override { return *this; }
    // The modeless tool windows (made on first use, destroyed with the frame).
    CToolWindows& ToolWindows() override { return toolWindows_; }
    CReportCommands& Reports() { return *reportCommands_; }
    bool AnalysisRunning() const { return app_->IsAnalysisRunning(); }
    bool CheckerRunning() const { return app_->IsCheckerRunning(); }
    // Offers each model a crashed run left behind ("Open the recovered copy of
    // ... from ...?"): Yes opens it as a modified, unsaved document under its
    // own path (and asks about no more), No deletes the copy, Cancel keeps it
    // for the next start. Called once the frame is shown at start-up.
    void OfferRecoveredModels();
    // Writes the recovery copy of a modified model, removes it otherwise; the
    // timer calls it every few minutes.
    void KeepRecoveryCopy();
    void SetRecoveryInterval(int milliseconds) { recoveryTimer_.Start(milliseconds); }
    const CRecoveryCopy& RecoveryCopy() const { return recovery_; }
    // Asks for the converted file's path (a save dialog unless a test replaces it);
    // empty when cancelled.
    std::function<wxString(const wxString& proposedName)> chooseConvertedPath;

private:
    void BuildRibbon();
    void BuildPanes();
    void DockDefault();
    void SizeForFirstStart();
    void SyncToggles();
    void SaveLayout();
    void ShowMessageLines();
    void ShowMessageOptions();
    void OnUpdateEvent(UpdateEvent event, std::intptr_t param);
    void StopWorkers();
    void UpdateTitle();
    void ShowRecentMenu(wxWindow* at);
    std::string AskModelSavePath();

    CWxServices& services_;
    wxAuiManager aui_;
    wxRibbonBar* ribbon_ = nullptr;
    wxRibbonButtonBar* viewButtons_ = nullptr;
    std::map<int, bool> toggleChecks_;
    // The Edit pane: the model tree beside the edit grid.
    CEditPaneWnd* editPane_ = nullptr;
    // The plot of the open model, in the centre.
    CMainView* view_ = nullptr;
    CDetailsWnd* details_ = nullptr;
    CAnalysisWnd* analysis_ = nullptr;
    // The Data viewer pane and what the main view asks of it (its selected rows).
    CDataViewerWnd* dataViewer_ = nullptr;
    std::unique_ptr<IViewPeers> viewPeers_;
    wxListBox* messages_ = nullptr;
    CMessageLog messageLog_;
    CRecentFiles recent_;
    CRecoveryCopy recovery_;
    wxTimer recoveryTimer_;
    std::unique_ptr<CApplication> app_;
    // Declared after app_, so it leaves the update manager before the manager goes.
    std::unique_ptr<CUpdateRegistration> updates_;
    // After app_: the tool windows hold slots of its update manager.
    CToolWindows toolWindows_;
    // The report commands and the Select Output tool, gone before the application.
    std::unique_ptr<CReportCommands> reportCommands_;
    // Asks to save a modified model; false when the user cancelled.
    std::function<bool()> saveModified_;
    // After app_: they leave the application before it goes.
    std::unique_ptr<CLimitTools> limitTools_;
};
