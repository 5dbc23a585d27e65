#pragma once
// Tests reach a window the program opened (a modal sheet driven from inside its
// loop) where the program keeps it: among the application's top-level windows.

#include <wx/toplevel.h>

// The newest top-level window of type T that is not being deleted, or nullptr.
template <class T>
T* NewestTopLevel()
{
    T* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->IsBeingDeleted()) continue;
        if (auto* typed = dynamic_cast<T*>(window)) found = typed;
    }
    return found;
}
