/*
 * Runs the export commands of the main view and ties them to the frame's ribbon. A command asks
 * for a path or opens a dialog, then passes the view's present state to the matching writer. The
 * binding looks up the view at each use, so it follows whichever view the callback returns then.
 */
#include "view/ui/ExportCommands.h"

#include "ui/CommandTable.h"
#include "ui/RibbonCommands.h"
#include "model/Services.h"
#include "view/export/CadFiles.h"
#include "view/export/ViewExport.h"
#include "view/ui/MainView.h"
#include "view/ui/PictureExportUi.h"
#include "ui/controls/ToolStrip.h"

#include <wx/artprov.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/toolbar.h>

namespace {

// Proposes the document's path with the new extension. A supplied prompt takes the place of the
// file dialog; an empty answer is treated by the callers as a cancel.
std::string Ask(CMainView& view, const SaveFilePrompt& prompt, const std::string& extension, const std::string& filter)
{
    const std::string proposed = GetModelPathWithExtension(view.Document(), extension);
    return prompt ? prompt(proposed, filter, extension) : PromptSaveFileName(&view, proposed, filter, extension);
}

} // namespace

// The result tells whether id is an export command, not whether a file was written: a cancelled
// prompt or an absent model also returns true.
bool RunExportCommand(CMainView& view, int id, const SaveFilePrompt& prompt)
{
    if (!IsExportCommand(id)) return false;
    CMainViewState& state = view.State();
    const bool loaded = state.IsModelLoaded();
    switch (id) {
    case kCmdExportBitmap: {
        const std::string path = Ask(view, prompt, "bmp", "Bitmap Files (*.bmp)|*.bmp");
        if (path.empty()) return true;
        // The toolbar band at the top is no part of the picture.
        const int toolbar = view.ToolBar() ? view.ToolBar()->GetSize().y : 0;
        // The toolbar's height is passed along so that the band can be left out; without a toolbar
        // it is 0.
        ExportViewBitmap(view, path, toolbar);
        return true;
    }
    case kCmdExportEmf: {
        if (!loaded) return true;
        CSelectEMF dialog(&view, view);
        dialog.document = view.Document();
        dialog.ShowModal();
        return true;
    }
    case kCmdExportIgs2D:
    case kCmdExportIgs3D: {
        if (!loaded) return true;
        const std::string path = Ask(view, prompt, "igs", "IGS Files (*.igs)|*.igs");
        if (path.empty()) return true;
        // The 2D file takes the lines as the view projects them now.
        view.Plot().Project();
        const ExportView exportView = MakeExportView(state, view.Plot(), state.ClearanceLines());
        // Takes the address of the local exportView, which therefore has to stay in scope until
        // the write is done.
        CCreateIGSFile file(path, &exportView, state.GetCurrentConfig());
        if (id == kCmdExportIgs2D)
            file.Write2D();
        else
            file.Write3D();
        return true;
    }
    case kCmdExportDxf2D:
    case kCmdExportDxf3D: {
        const std::string path = Ask(view, prompt, "dxf", "DXF file format (*.dxf)|*.dxf");
        if (path.empty()) return true;
        // Without a model the file holds no entity.
        view.Plot().Project();
        // The null plot stands for "no model", so this command still writes a file where the IGS
        // ones return early.
        WriteDxfFile(path, loaded ? &view.Plot() : nullptr, id == kCmdExportDxf3D);
        return true;
    }
    case kCmdExportSap2000: {
        if (!loaded) return true;
        CExportSAP2000Dlg dialog(&view, state.Model());
        // Replaces the dialog's own prompt only when one was supplied.
        if (prompt) dialog.prompt = prompt;
        dialog.document = view.Document();
        dialog.ShowModal();
        return true;
    }
    case kCmdExportJointsMembers:
        if (loaded) RunJointMemberExport(&view, state.GetCurrentConfig(), view.Document());
        return true;
    default:
        return true;
    }
}

void BindExportCommands(wxWindow* frame, std::function<CMainView*()> view)
{
    wxRibbonButtonBar* bar = FindCommandBar(frame, kCmdExportBitmap);
    // Relies on the export ids being consecutive, from the bitmap to the joints and members; an id
    // outside this range would not be bound.
    for (int id = kCmdExportBitmap; id <= kCmdExportJointsMembers; ++id) {
        BindCommand(*frame, id, [view, id] {
            // The callback is copied into the handler and asked on each command, so no view
            // pointer is kept between commands; without a view nothing happens.
            if (CMainView* target = view ? view() : nullptr) RunExportCommand(*target, id);
        });
        // Enabled as the view says: with a model loaded.
        if (bar)
            bar->Bind(wxEVT_UPDATE_UI, [view, id](wxUpdateUIEvent& e) {
            CMainView* target = view ? view() : nullptr;
            e.Enable(target && target->State().IsCommandEnabled(id));
        }, id);
    }
}
