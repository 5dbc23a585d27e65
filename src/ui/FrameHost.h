#pragma once
// What a command of the main window's ribbon may use of the frame: the frame
// as a parent window and event handler, the application object, the main view,
// the registry of tool windows and the analysis run of the analysis pane. The
// tool and command files take an IFrameHost& and never include MainFrame.h, so
// the frame includes its tools and no tool includes the frame.

class CApplication;
class CMainView;
class CModelDocument;
class CToolWindows;
class IEditPaneSelection;
class wxFrame;

class IFrameHost {
public:
    virtual wxFrame& Frame() = 0;
    virtual CApplication& App() = 0;
    virtual CModelDocument& Document() = 0;
    // The plot in the centre; null while there is none.
    virtual CMainView* View() const = 0;
    virtual CToolWindows& ToolWindows() = 0;
    // Runs the analysis in the analysis pane (as the ribbon's "Run Analysis").
    virtual void RunAnalysis() = 0;
    // The edit pane's selection (the member design tool follows it); null without the pane.
    virtual IEditPaneSelection* EditSelection() { return nullptr; }

protected:
    ~IFrameHost() = default;
};
