/*
 * Routes messages, trace lines, settings, events and program starts to whichever services are
 * installed, or to quiet built-in defaults. The installed set is shared by all threads and guarded
 * by one mutex, held only while pointers are copied or read. Messages can also be overridden per
 * thread, and that override is looked up before the installed service. The free functions format
 * their text or choose a target, then go through these accessors. A file-name helper at the end
 * derives paths from the open document.
 */
#include "model/Services.h"
#include "model/UpdateEventSink.h"

#include "model/NumberText.h"
#include "model/Worker.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace {

class DefaultMessages : public IMessageService {
public:
    // Prints the text and returns at once without waiting for anyone, so code that asks a question
    // still runs on with no window layer installed.
    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        switch (buttons) {
        case MessageButtons::Ok: return MessageResult::Ok;
        case MessageButtons::OkCancel: return MessageResult::Cancel;
        default: return MessageResult::No;
        }
    }
};

class DefaultTrace : public ITraceService {
public:
    void Trace(const std::string&) override {}
};

class DefaultProfile : public IProfileService {
public:
    // Hands back the caller's fallback, since nothing written to this profile is kept.
    std::string GetString(const std::string&, const std::string&, const std::string& fallback) override { return fallback; }
    void WriteString(const std::string&, const std::string&, const std::string&) override {}
    int GetInt(const std::string&, const std::string&, int fallback) override { return fallback; }
    void WriteInt(const std::string&, const std::string&, int) override {}
};

class DefaultEvents : public IEventService {
public:
    void RaiseUpdateEvent(UpdateEvent, std::intptr_t) override {}
};

// Does not override the two watching calls, so the base versions apply: StartWatchedProgram gives
// null, and StartProgramThen returns false through StartProgram.
class DefaultShell : public IShellService {
public:
    bool OpenWithDefaultProgram(const std::string&) override { return false; }
    bool StartProgram(const std::vector<std::string>&) override { return false; }
};

DefaultMessages g_defaultMessages;
DefaultTrace g_defaultTrace;
DefaultProfile g_defaultProfile;
DefaultEvents g_defaultEvents;
DefaultShell g_defaultShell;

ServiceSet g_services;
std::mutex g_servicesMutex;
// Separate for each thread, so it is read and written without the mutex.
thread_local IMessageService* t_threadMessages = nullptr;

// Picks one member of the installed set, or the fallback when that member is null. The lock ends
// before the caller uses the service, so a service may call these accessors itself without
// deadlock; it also means the lock does not keep the service alive during the call.
template <class Service>
Service& Installed(Service* ServiceSet::*member, Service& fallback)
{
    std::lock_guard lock(g_servicesMutex);
    Service* service = g_services.*member;
    return service ? *service : fallback;
}

} // namespace

// Replaces the whole set, not just the non-null members. To change one service, start from
// CurrentServices() and alter that member; passing the returned set back restores the earlier
// state.
ServiceSet InstallServices(const ServiceSet& services)
{
    std::lock_guard lock(g_servicesMutex);
    ServiceSet previous = g_services;
    g_services = services;
    return previous;
}

ServiceSet CurrentServices()
{
    std::lock_guard lock(g_servicesMutex);
    return g_services;
}

// The cast to the interface is needed because the template deduces its type from both arguments,
// which would otherwise disagree.
IMessageService& InstalledMessages() { return Installed(&ServiceSet::messages, static_cast<IMessageService&>(g_defaultMessages)); }
IMessageService& Messages() { return t_threadMessages ? *t_threadMessages : InstalledMessages(); }
ITraceService& Trace() { return Installed(&ServiceSet::trace, static_cast<ITraceService&>(g_defaultTrace)); }
IProfileService& Profile() { return Installed(&ServiceSet::profile, static_cast<IProfileService&>(g_defaultProfile)); }
IEventService& Events() { return Installed(&ServiceSet::events, static_cast<IEventService&>(g_defaultEvents)); }
IShellService& Shell() { return Installed(&ServiceSet::shell, static_cast<IShellService&>(g_defaultShell)); }

// Remembers the earlier override so that scopes can nest. A null service makes the thread use the
// installed one for the scope. Destroy it on the thread that created it, in reverse order of
// creation, or the wrong pointer is restored.
ScopedThreadMessages::ScopedThreadMessages(IMessageService* service) : previous_(t_threadMessages)
{
    t_threadMessages = service;
}

ScopedThreadMessages::~ScopedThreadMessages() { t_threadMessages = previous_; }

MessageResult CautiousAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return MessageResult::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel: return MessageResult::Cancel;
    default: return MessageResult::No;
    }
}

// The future must be valid on entry. An answer that is ready when a wait ends wins over a stop
// request, which is checked only after a wait runs out and so is noticed within about 100 ms.
// After a stop the future is left unread; otherwise get() consumes it, and rethrows if the other
// side stored an exception.
MessageResult AwaitAnswer(std::future<MessageResult>& answer, MessageButtons buttons)
{
    while (answer.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        if (WorkerStopRequested()) return CautiousAnswer(buttons);
    return answer.get();
}

// The format is interpreted as by printf, so text that may contain "%" goes in as an argument to
// "%s". AskMessage takes finished text and needs no such care.
void ShowMessage(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    Messages().Show(text, MessageButtons::Ok, MessageIcon::None);
}

MessageResult AskMessage(const std::string& text, MessageButtons buttons, MessageIcon icon)
{
    return Messages().Show(text, buttons, icon);
}

// Formats the line even when the default trace service then drops it, so calls in tight loops
// still cost time.
void LogMessage(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    Trace().Trace(text);
}

void RaiseUpdateEvent(UpdateEvent event, std::intptr_t param) { Events().RaiseUpdateEvent(event, param); }

// A sink that is set receives the event instead of the installed service, not in addition to it.
void RaiseUpdateEvent(const UpdateEventSink& sink, UpdateEvent event, std::intptr_t param)
{
    if (sink) sink(event, param);
    else Events().RaiseUpdateEvent(event, param);
}

std::string GetModelPathWithExtension(const IActiveDocument* doc, const std::string& extension)
{
    if (!doc) return std::string();
    std::string ext = extension;
    // Testing for empty first keeps ext[0] meaningful; "txt" and ".txt" both become ".txt".
    if (ext.empty() || ext[0] != '.') ext.insert(ext.begin(), '.');
    std::filesystem::path path = doc->GetPathName();
    if (path.empty()) {
        // The error-code form does not throw: if the current folder cannot be found, cwd is empty
        // and the result is just "untitled.txt".
        std::error_code ec;
        std::filesystem::path cwd = std::filesystem::current_path(ec);
        return (cwd / ("untitled" + ext)).string();
    }
    // Replaces only the last extension: "tower.v2.dat" with ".txt" becomes "tower.v2.txt". A name
    // without an extension gains one.
    path.replace_extension(ext);
    return path.string();
}
