/*
 * Records the service calls made during a test and answers them from values the test sets
 * beforehand. ScopedFakeServices hands the addresses of its five fakes to InstallServices and puts
 * the previous set back when it is destroyed. The message, trace and event fakes lock a mutex
 * around their records; the profile and shell fakes do not, so calls to those must not overlap.
 */
#include "support/FakeServices.h"

#include "model/BackgroundRelease.h"

// A queued answer is used up by the next message whatever its buttons are, a plain OK box
// included. With No queued, two Yes/No questions in a row get No, then Yes.
MessageResult FakeMessages::Show(const std::string& text, MessageButtons buttons, MessageIcon icon)
{
    std::lock_guard lock(mutex);
    shown.push_back({text, buttons, icon});
    if (!answers.empty()) {
        MessageResult r = answers.front();
        answers.pop_front();
        return r;
    }
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? MessageResult::Yes
                                                                                      : MessageResult::Ok;
}

std::vector<std::string> FakeMessages::Texts() const
{
    // Copies the texts under the lock, so the caller can go through them while other threads still
    // show messages.
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const auto& m : shown) out.push_back(m.text);
    return out;
}

void FakeTrace::Trace(const std::string& line)
{
    std::lock_guard lock(mutex);
    lines.push_back(line);
}

std::string FakeProfile::GetString(const std::string& section, const std::string& name, const std::string& fallback)
{
    auto it = values.find({section, name});
    return it == values.end() ? fallback : it->second;
}

void FakeProfile::WriteString(const std::string& section, const std::string& name, const std::string& value)
{
    values[{section, name}] = value;
}

// Numbers and strings share one map: WriteInt of 5 is read by GetString as "5". A stored text that
// does not start with a number makes std::stoi throw.
int FakeProfile::GetInt(const std::string& section, const std::string& name, int fallback)
{
    auto it = values.find({section, name});
    return it == values.end() ? fallback : std::stoi(it->second);
}

void FakeProfile::WriteInt(const std::string& section, const std::string& name, int value)
{
    values[{section, name}] = std::to_string(value);
}

void FakeEvents::RaiseUpdateEvent(UpdateEvent event, std::intptr_t param)
{
    std::lock_guard lock(mutex);
    raised.emplace_back(event, param);
}

bool FakeShell::OpenWithDefaultProgram(const std::string& path)
{
    opened.push_back(path);
    return openResult;
}

bool FakeShell::StartProgram(const std::vector<std::string>& argv)
{
    started.push_back(argv);
    return startResult;
}

bool FakeShell::StartProgramThen(const std::vector<std::string>& argv, std::function<void(int)> ended)
{
    started.push_back(argv);
    // A failed start is recorded in started but adds nothing to ends, so the indices of the two
    // can differ: one failure and then one success leave two commands and one callback.
    if (startResult) ends.push_back(std::move(ended));
    return startResult;
}

namespace {
class FakeRunningProgram : public IRunningProgram {
public:
    explicit FakeRunningProgram(std::shared_ptr<bool> ended) : ended_(std::move(ended)) {}
    bool HasEnded() override { return *ended_; }

private:
    // The flag is shared with the shell, so setting it ends all the programs that hold it at once,
    // and it outlives the shell if a program does.
    std::shared_ptr<bool> ended_;
};
} // namespace

std::unique_ptr<IRunningProgram> FakeShell::StartWatchedProgram(const std::vector<std::string>& argv)
{
    watched.push_back(argv);
    if (!watchResult) return nullptr;
    return std::make_unique<FakeRunningProgram>(watchedEnded);
}

ScopedFakeServices::ScopedFakeServices()
{
    // The installed set points at members of this object, which is why it cannot be copied.
    previous_ = InstallServices({&messages, &trace, &profile, &events, &shell});
}

ScopedFakeServices::~ScopedFakeServices()
{
    // Records freed on the release thread trace as they go: into these fakes
    // while they live, never into the next test's.
    WaitForBackgroundReleases();
    // The members are destroyed after this body ends, so the fakes are still alive until the
    // previous services are back.
    InstallServices(previous_);
}
