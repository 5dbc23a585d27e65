#pragma once
// The commands of the edit pane's toolbars by id: each an enable rule and an
// action, registered by whoever provides it (the pane's presenter its member
// operations, CEditCommands the record commands). A command whose rule fails
// never runs, whatever sent it.

#include <functional>
#include <map>
#include <utility>

class CEditCommandRegistry {
public:
    // A later registration of the same id takes its place.
    void Register(int id, std::function<bool()> enabled, std::function<bool()> run)
    {
        commands_[id] = Command{std::move(enabled), std::move(run)};
    }
    bool Enabled(int id) const
    {
        const auto found = commands_.find(id);
        return found != commands_.end() && found->second.enabled && found->second.enabled();
    }
    // False when the command is not enabled (it does not run), else its result.
    bool Run(int id)
    {
        if (!Enabled(id)) return false;
        return commands_.at(id).run();
    }

private:
    struct Command {
        std::function<bool()> enabled;
        std::function<bool()> run;
    };
    std::map<int, Command> commands_;
};
