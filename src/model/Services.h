#pragma once
// The core's only ways to reach the outside world. The application installs
// real implementations at start-up (window layer); tests install recording
// fakes (tests/support/FakeServices.h). Until something is installed, quiet
// defaults apply: messages go to standard error and questions get their
// cautious answer (No / Cancel), trace lines are dropped, the profile is empty.
//
// Every service may be called from a worker thread; the window layer marshals
// to the user-interface thread itself.

#include "model/UpdateEvents.h"

#include <cstdint>
#include <future>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageResult { Ok, Cancel, Yes, No };

class IMessageService {
public:
    virtual ~IMessageService() = default;
    virtual MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon icon) = 0;
};

// Trace lines for the debug message pane. Never blocks; thread-safe.
class ITraceService {
public:
    virtual ~ITraceService() = default;
    virtual void Trace(const std::string& line) = 0;
};

// The settings profile: sections and named values, as the program names them.
class IProfileService {
public:
    virtual ~IProfileService() = default;
    virtual std::string GetString(const std::string& section, const std::string& name, const std::string& fallback) = 0;
    virtual void WriteString(const std::string& section, const std::string& name, const std::string& value) = 0;
    virtual int GetInt(const std::string& section, const std::string& name, int fallback) = 0;
    virtual void WriteInt(const std::string& section, const std::string& name, int value) = 0;
};

// Application events raised by the core (see UpdateEvents.h), delivered on the
// user-interface thread by the window layer.
class IEventService {
public:
    virtual ~IEventService() = default;
    virtual void RaiseUpdateEvent(UpdateEvent event, std::intptr_t param) = 0;
};

// A program started by StartWatchedProgram, whose end the caller waits for.
// Destroying it does not end the program.
class IRunningProgram {
public:
    virtual ~IRunningProgram() = default;
    // True once the program has ended (polled; never blocks).
    virtual bool HasEnded() = 0;
};

// Opening a file with the desktop's default program, and starting a program.
// Always an argument vector, never a shell string.
class IShellService {
public:
    virtual ~IShellService() = default;
    virtual bool OpenWithDefaultProgram(const std::string& path) = 0;
    virtual bool StartProgram(const std::vector<std::string>& argv) = 0;
    // Starts a program whose end the caller waits for; null when it could not
    // be started (or this service cannot watch programs).
    virtual std::unique_ptr<IRunningProgram> StartWatchedProgram(const std::vector<std::string>& argv)
    {
        (void)argv;
        return nullptr;
    }
    // Starts a program and, once it has ended, calls `ended` on the
    // user-interface thread with its exit status (-1 when it was killed). False
    // when it did not start (`ended` is then never called). A service that
    // cannot watch programs starts it as StartProgram does and never calls `ended`.
    virtual bool StartProgramThen(const std::vector<std::string>& argv, std::function<void(int status)> ended)
    {
        (void)ended;
        return StartProgram(argv);
    }
};

// The document the program has open (one at a time).
class IActiveDocument {
public:
    virtual ~IActiveDocument() = default;
    // The document's file path; empty for a new model that was never saved.
    virtual std::string GetPathName() const = 0;
};

struct ServiceSet {
    IMessageService* messages = nullptr;
    ITraceService* trace = nullptr;
    IProfileService* profile = nullptr;
    IEventService* events = nullptr;
    IShellService* shell = nullptr;
};

// Installs the given services (null members fall back to the quiet defaults)
// and returns the set that was installed before. The accessors below read the
// installed set under the same lock; a service must stay alive while installed.
ServiceSet InstallServices(const ServiceSet& services);
ServiceSet CurrentServices();

// The message service of the calling thread: a worker's own (see Worker.h) on a
// worker thread, else the installed one.
IMessageService& Messages();
// The installed message service, whatever thread asks.
IMessageService& InstalledMessages();
ITraceService& Trace();
IProfileService& Profile();
IEventService& Events();
IShellService& Shell();

// Gives the calling thread its own message service for the life of the scope.
class ScopedThreadMessages {
public:
    explicit ScopedThreadMessages(IMessageService* service);
    ~ScopedThreadMessages();
    ScopedThreadMessages(const ScopedThreadMessages&) = delete;
    ScopedThreadMessages& operator=(const ScopedThreadMessages&) = delete;

private:
    IMessageService* previous_;
};

// The answer to a question that nobody may answer: OK for an OK box, Cancel when
// there is a Cancel button, otherwise No.
MessageResult CautiousAnswer(MessageButtons buttons);
// A worker's wait for the user's answer, which another thread gives through the
// future: in 100 ms slices, giving up with the cautious answer as soon as the
// worker is asked to stop (its owner may be waiting for it and unable to answer).
MessageResult AwaitAnswer(std::future<MessageResult>& answer, MessageButtons buttons);

// A message box with only an OK button.
void ShowMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A message box with the given buttons and icon; returns the user's choice.
MessageResult AskMessage(const std::string& text, MessageButtons buttons, MessageIcon icon);
// A trace line for the debug message pane; dropped when nobody listens.
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseUpdateEvent(UpdateEvent event, std::intptr_t param = 0);

// Full path of a file beside the model: the document's path with the given
// extension (with or without its leading "."), "untitled.<ext>" in the current
// folder for a new model, "" without a document. The caller names the document
// (the application's, which the frame hands to its windows).
std::string GetModelPathWithExtension(const IActiveDocument* document, const std::string& extension);
