#pragma once
// The registry of the main frame's modeless tool windows: each kind (the
// window's class) is made on its first use, found again by its kind afterwards,
// and destroyed with the frame, before the application object goes (the tools
// hold slots of its update manager). A window destroyed by other means simply
// drops out: the registry holds weak references.
//
//     CMyTool& tool = tools.Open<CMyTool>([&] { return new CMyTool(&frame, app); });
//     tool.Show();
//     if (CMyTool* shown = tools.Find<CMyTool>()) ...
//
// A tool that is closed by the user hides itself (its close handler calls
// Hide()), so the next Open shows the same window with its state.

// wx/weakref.h needs what wx/window.h brings in first.
#include <wx/window.h>
#include <wx/weakref.h>

#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

class CToolWindows {
public:
    CToolWindows() = default;
    CToolWindows(const CToolWindows&) = delete;
    CToolWindows& operator=(const CToolWindows&) = delete;
    ~CToolWindows() { DestroyAll(); }

    // The window of kind T; make() creates it (with its parent) when there is none yet.
    template <class T, class Make>
    T& Open(Make&& make)
    {
        if (T* window = Find<T>()) return *window;
        T* made = std::forward<Make>(make)();
        Add(typeid(T), made);
        return *made;
    }

    // Open, then the window shown back on the primary screen and raised.
    template <class T, class Make>
    T& Show(Make&& make)
    {
        T& window = Open<T>(std::forward<Make>(make));
        ShowOnPrimaryScreen(window);
        return window;
    }

    // Shows the window, moved back onto the primary screen with its size
    // unchanged (a tool left on a screen that has gone), and raises it.
    static void ShowOnPrimaryScreen(wxWindow& window);

    // The window of kind T when it exists, else null.
    template <class T>
    T* Find() const
    {
        return dynamic_cast<T*>(FindKind(typeid(T)));
    }

    // Destroys every window at once (the frame calls this first in its destructor).
    void DestroyAll()
    {
        std::vector<Entry> entries;
        entries.swap(entries_);
        for (Entry& entry : entries)
            if (wxWindow* window = entry.window.get()) delete window;
    }

    // How many windows exist now.
    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const Entry& entry : entries_)
            if (entry.window) ++n;
        return n;
    }

private:
    struct Entry {
        std::type_index kind;
        wxWeakRef<wxWindow> window;
    };

    wxWindow* FindKind(std::type_index kind) const
    {
        for (const Entry& entry : entries_)
            if (entry.kind == kind) return entry.window.get();
        return nullptr;
    }

    void Add(std::type_index kind, wxWindow* window)
    {
        for (Entry& entry : entries_)
            if (entry.kind == kind) {
                entry.window = window;
                return;
            }
        entries_.push_back({kind, window});
    }

    std::vector<Entry> entries_;
};
