#pragma once
// What the ribbon's commands share: the button picture, and one action for a
// command whether it comes from a ribbon button (a button event) or from an
// accelerator or menu (a menu event).

#include "ui/CommandTable.h"

#include <wx/artprov.h>

#include <functional>

class CApplication;
class wxEvtHandler;
class wxRibbonButtonBar;


// Runs action on the ribbon button's click and on the menu event of id, under
// the commands' guard (RunGuardedCommand): an exception is shown, never let out.
void BindCommand(wxEvtHandler& handler, int id, std::function<void()> action);

// A command of the document on the bar: it runs, and its button is enabled,
// only while no stop waits for a worker and the document's rule allows it. The
// rule is bound on the bar itself, whose buttons ask it before the frame (the
// frame's own handler only knows about stops).
void BindDocumentCommand(wxEvtHandler& frame, CApplication& app, wxRibbonButtonBar* bar, int id,
                         std::function<void()> action);
