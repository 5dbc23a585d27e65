#pragma once
// Recording fakes of the service interfaces. A ScopedFakeServices installs all
// of them for the life of a test and restores what was installed before.

#include "model/Services.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct ShownMessage {
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
};

class FakeMessages : public IMessageService {
public:
    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon icon) override;
    // Answers given to the next questions, in order; OK (or Yes) when none is queued.
    std::deque<MessageResult> answers;
    std::vector<ShownMessage> shown;
    std::vector<std::string> Texts() const;
    mutable std::mutex mutex;
};

class FakeTrace : public ITraceService {
public:
    void Trace(const std::string& line) override;
    std::vector<std::string> lines;
    mutable std::mutex mutex;
};

class FakeProfile : public IProfileService {
public:
    std::string GetString(const std::string& section, const std::string& name, const std::string& fallback) override;
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override;
    int GetInt(const std::string& section, const std::string& name, int fallback) override;
    void WriteInt(const std::string& section, const std::string& name, int value) override;
    std::map<std::pair<std::string, std::string>, std::string> values;
};

class FakeEvents : public IEventService {
public:
    void RaiseUpdateEvent(UpdateEvent event, std::intptr_t param) override;
    std::vector<std::pair<UpdateEvent, std::intptr_t>> raised;
    mutable std::mutex mutex;
};

class FakeShell : public IShellService {
public:
    bool OpenWithDefaultProgram(const std::string& path) override;
    bool StartProgram(const std::vector<std::string>& argv) override;
    // A watched program: records its command; ends when the test sets ended.
    std::unique_ptr<IRunningProgram> StartWatchedProgram(const std::vector<std::string>& argv) override;
    // Recorded as started; the test ends the program by calling its entry of `ends`.
    bool StartProgramThen(const std::vector<std::string>& argv, std::function<void(int)> ended) override;
    std::vector<std::function<void(int)>> ends;
    std::vector<std::string> opened;
    std::vector<std::vector<std::string>> started;
    std::vector<std::vector<std::string>> watched;
    // What the watched programs answer to HasEnded; false makes them fail to start.
    std::shared_ptr<bool> watchedEnded = std::make_shared<bool>(true);
    bool watchResult = true;
    // What the two calls answer.
    bool openResult = true;
    bool startResult = true;
};

class FakeDocument : public IActiveDocument {
public:
    explicit FakeDocument(std::string path = {}) : path(std::move(path)) {}
    std::string GetPathName() const override { return path; }
    std::string path;
};

class ScopedFakeServices {
public:
    ScopedFakeServices();
    ~ScopedFakeServices();
    ScopedFakeServices(const ScopedFakeServices&) = delete;
    ScopedFakeServices& operator=(const ScopedFakeServices&) = delete;

    FakeMessages messages;
    FakeTrace trace;
    FakeProfile profile;
    FakeEvents events;
    FakeShell shell;

private:
    ServiceSet previous_;
};
