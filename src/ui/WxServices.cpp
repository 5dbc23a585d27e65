#include "ui/WxServices.h"

#include "ui/CoreText.h"
#include "model/Worker.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/window.h>
// wx/weakref.h needs what wx/window.h brings in first.
#include <wx/weakref.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/stdpaths.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <atomic>
#include <future>
#include <memory>

namespace {

// The window whose modal dialog ended last (the window that opened it), while
// it lives.
wxWeakRef<wxWindow> gLastModalOwner;

} // namespace

namespace wx_services_detail {

// Notes the window that opened each modal dialog that ends.
class ModalOwnerWatch : public wxModalDialogHook {
public:
    ModalOwnerWatch() { Register(); }
    ~ModalOwnerWatch() override { Unregister(); }
    int Enter(wxDialog*) override { return wxID_NONE; }
    void Exit(wxDialog* dialog) override
    {
        wxWindow* parent = dialog->GetParent();
        gLastModalOwner = parent ? wxGetTopLevelParent(parent) : nullptr;
    }
};

} // namespace wx_services_detail

namespace {

bool Usable(wxWindow* window) { return window && window->IsShownOnScreen() && !window->IsBeingDeleted(); }

// The window a message box belongs to, and raises before it shows: the
// innermost modal dialog while one is up; else the active window; else the
// window that opened the modal dialog that ended last (a tool that asks about
// its search's result); else the main window. Left to choose for itself, a box
// takes the active window, which while a modal dialog runs can be that
// dialog's own parent, and after the dialog ends (without a window manager,
// nothing has the focus then) the main window: the raised window then covers
// the modal dialog that holds the input, or every tool window.
wxWindow* MessageParent()
{
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        auto* dialog = dynamic_cast<wxDialog*>(*it);
        if (dialog && dialog->IsModal() && Usable(dialog)) return dialog;
    }
    if (wxWindow* active = wxGetActiveWindow(); active && Usable(wxGetTopLevelParent(active)))
        return wxGetTopLevelParent(active);
    if (Usable(gLastModalOwner.get())) return gLastModalOwner.get();
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

MessageResult ShowOnUiThread(const wxString& caption, const std::string& text, MessageButtons buttons,
                             MessageIcon icon)
{
    long style = 0;
    switch (buttons) {
    case MessageButtons::Ok: style = wxOK; break;
    case MessageButtons::OkCancel: style = wxOK | wxCANCEL; break;
    case MessageButtons::YesNo: style = wxYES_NO; break;
    case MessageButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
    }
    switch (icon) {
    case MessageIcon::Information: style |= wxICON_INFORMATION; break;
    case MessageIcon::Warning: style |= wxICON_WARNING; break;
    case MessageIcon::Error: style |= wxICON_ERROR; break;
    case MessageIcon::Question: style |= wxICON_QUESTION; break;
    case MessageIcon::None: break;
    }
    wxMessageDialog box(MessageParent(), FromMessageText(text), caption, style);
    switch (box.ShowModal()) {
    case wxID_YES: return MessageResult::Yes;
    case wxID_NO: return MessageResult::No;
    case wxID_CANCEL: return MessageResult::Cancel;
    default: return MessageResult::Ok;
    }
}

// A program started to be waited for: its end sets the shared flag, and the
// process object then deletes itself (wxProcess's contract when OnTerminate is
// overridden), whether or not anybody still watches.
class WatchedProcess : public wxProcess {
public:
    explicit WatchedProcess(std::shared_ptr<std::atomic<bool>> ended) : ended_(std::move(ended)) {}
    void OnTerminate(int, int) override
    {
        *ended_ = true;
        delete this;
    }

private:
    std::shared_ptr<std::atomic<bool>> ended_;
};

// A program whose end is told to a callback on the user-interface thread
// (wxProcess calls OnTerminate there); it then deletes itself.
class ReportingProcess : public wxProcess {
public:
    explicit ReportingProcess(std::function<void(int)> ended) : ended_(std::move(ended)) {}
    void OnTerminate(int, int status) override
    {
        if (ended_) ended_(status);
        delete this;
    }

private:
    std::function<void(int)> ended_;
};

class RunningProgram : public IRunningProgram {
public:
    explicit RunningProgram(std::shared_ptr<std::atomic<bool>> ended) : ended_(std::move(ended)) {}
    bool HasEnded() override { return ended_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> ended_;
};

} // namespace

struct CWxServices::Impl : IMessageService, ITraceService, IProfileService, IEventService, IShellService {
    Impl(CWxServices& owner, const wxString& programName, const wxString& caption)
        : owner(owner), caption(caption), file(CWxServices::ProfileFile(programName))
    {
        wxFileName::Mkdir(wxFileName(file).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        config = std::make_unique<wxFileConfig>(caption, "Tarnvale", file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    }

    // "/section/name" with every "/" inside the section or name escaped, so that
    // neither ever opens a nested group.
    static wxString Key(const std::string& section, const std::string& name)
    {
        return "/" + Escape(FromCoreText(section)) + "/" + Escape(FromCoreText(name));
    }
    static wxString Escape(const wxString& part)
    {
        wxString escaped;
        for (wxUniChar c : part) {
            if (c == '%')
                escaped += "%25";
            else if (c == '/')
                escaped += "%2F";
            else
                escaped += c;
        }
        return escaped;
    }

    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon icon) override
    {
        if (wxIsMainThread() || !wxTheApp) return ShowOnUiThread(caption, text, buttons, icon);
        // From a worker an OK box is only posted: there is no answer to wait for.
        if (buttons == MessageButtons::Ok) {
            wxTheApp->CallAfter([caption = caption, text, icon] { ShowOnUiThread(caption, text, MessageButtons::Ok, icon); });
            return MessageResult::Ok;
        }
        // A question waits for the user's answer, but never for a user-interface
        // thread that is itself waiting for this worker to stop: the worker then
        // takes the cautious answer, and the question is not shown any more.
        auto answer = std::make_shared<std::promise<MessageResult>>();
        auto abandoned = std::make_shared<std::atomic<bool>>(false);
        std::future<MessageResult> result = answer->get_future();
        wxTheApp->CallAfter([answer, abandoned, caption = caption, text, buttons, icon] {
            answer->set_value(abandoned->load() ? CautiousAnswer(buttons)
                                                : ShowOnUiThread(caption, text, buttons, icon));
        });
        const MessageResult given = AwaitAnswer(result, buttons);
        if (WorkerStopRequested()) abandoned->store(true);
        return given;
    }

    void Trace(const std::string& line) override
    {
        if (!wxTheApp) return;
        // Queued lines may run after these services have gone (a test's, or at exit).
        wxTheApp->CallAfter([this, alive = alive, line] {
            if (*alive && owner.onTrace) owner.onTrace(line);
        });
    }

    std::string GetString(const std::string& section, const std::string& name, const std::string& fallback) override
    {
        wxString value;
        if (!config->Read(Key(section, name), &value)) return fallback;
        return ToCoreText(value);
    }
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override
    {
        config->Write(Key(section, name), FromCoreText(value));
        config->Flush();
    }
    int GetInt(const std::string& section, const std::string& name, int fallback) override
    {
        long value = fallback;
        config->Read(Key(section, name), &value, fallback);
        return static_cast<int>(value);
    }
    void WriteInt(const std::string& section, const std::string& name, int value) override
    {
        config->Write(Key(section, name), static_cast<long>(value));
        config->Flush();
    }

    void RaiseUpdateEvent(UpdateEvent event, std::intptr_t param) override
    {
        // On the user-interface thread the event is handled at once (a stop event
        // must stop the workers before the model is freed); from a worker it is queued.
        if (wxIsMainThread()) {
            if (owner.onEvent) owner.onEvent(event, param);
        } else if (owner.onWorkerEvent) {
            owner.onWorkerEvent(event, param);
        } else if (wxTheApp) {
            wxTheApp->CallAfter([this, alive = alive, event, param] {
                if (*alive && owner.onEvent) owner.onEvent(event, param);
            });
        }
    }

    bool OpenWithDefaultProgram(const std::string& path) override { return wxLaunchDefaultApplication(FromCorePath(path)); }
    // Starts the program with its arguments as they are (no shell, and no
    // conversion: a path's bytes reach the program as the file system has
    // them); 0 when it did not start.
    static long Execute(const std::vector<std::string>& argv, wxProcess* process = nullptr)
    {
        if (argv.empty()) return 0;
        std::vector<const char*> pointers;
        for (const auto& a : argv) pointers.push_back(a.c_str());
        pointers.push_back(nullptr);
        return wxExecute(pointers.data(), wxEXEC_ASYNC, process);
    }
    bool StartProgram(const std::vector<std::string>& argv) override { return Execute(argv) != 0; }

    bool StartProgramThen(const std::vector<std::string>& argv, std::function<void(int)> ended) override
    {
        if (argv.empty()) return false;
        auto* process = new ReportingProcess(std::move(ended));
        if (Execute(argv, process) == 0) {
            delete process;
            return false;
        }
        return true;
    }

    std::unique_ptr<IRunningProgram> StartWatchedProgram(const std::vector<std::string>& argv) override
    {
        if (argv.empty()) return nullptr;
        auto ended = std::make_shared<std::atomic<bool>>(false);
        // The process object deletes itself when the program ends, so it may
        // outlive whoever watches it (a dialog the user cancelled).
        auto* process = new WatchedProcess(ended);
        if (Execute(argv, process) == 0) {
            delete process;
            return nullptr;
        }
        return std::make_unique<RunningProgram>(ended);
    }

    ~Impl() override { *alive = false; }

    CWxServices& owner;
    const wxString caption;
    wx_services_detail::ModalOwnerWatch modalOwners;
    // False once these services are gone; read and written on the user-interface thread.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    wxString file;
    std::unique_ptr<wxConfigBase> config;
};

CWxServices::CWxServices(const wxString& programName, const wxString& caption)
    : impl_(std::make_unique<Impl>(*this, programName, caption))
{
    previous_ = InstallServices({impl_.get(), impl_.get(), impl_.get(), impl_.get(), impl_.get()});
}

CWxServices::~CWxServices() { InstallServices(previous_); }

wxString CWxServices::ProfileFile(const wxString& programName)
{
    // The user's config folder of the XDG convention, never the home folder itself.
    wxString folder;
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || folder.empty() || !wxIsAbsolutePath(folder))
        folder = wxGetHomeDir() + "/.config";
    return folder + "/" + programName + "/" + programName + ".ini";
}

wxString CWxServices::ProfilePath() const { return impl_->file; }
