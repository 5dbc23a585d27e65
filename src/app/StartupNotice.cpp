/*
 * Decides whether the no-warranty notice is due and shows it, and lets start-up work run with its
 * messages collected in a list. RunKeepingMessages puts a collecting message service in place for
 * the length of one call.
 */
#include "app/StartupNotice.h"

#include "model/Services.h"

#include <filesystem>

const char* const kNoWarrantyNotice =
    "This copy of QUARB is used outside the network it was installed for. It is provided without warranty of any "
    "kind. Use the program and its results at your own risk.";

bool ShouldShowNoWarrantyNotice()
{
    const std::string folder = Profile().GetString(kNoticeSettingsSection, kNetworkFolderName, "");
    if (folder.empty()) return false;
    std::error_code ec;
    // With the error code a failed lookup gives false and throws nothing, so a network error
    // counts as unreachable.
    const bool reachable = std::filesystem::is_directory(folder, ec);
    return !reachable;
}

bool ShowNoWarrantyNoticeIfNeeded()
{
    if (!ShouldShowNoWarrantyNotice()) return false;
    AskMessage(kNoWarrantyNotice, MessageButtons::Ok, MessageIcon::Warning);
    return true;
}

namespace {

class CKeptMessages : public IMessageService {
public:
    explicit CKeptMessages(std::vector<std::string>& kept) : kept_(kept) {}
    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon) override
    {
        // Messages are added at the end, so one list can gather those of several runs.
        kept_.push_back(text);
        return CautiousAnswer(buttons);
    }

private:
    std::vector<std::string>& kept_;
};

} // namespace

bool RunKeepingMessages(const std::function<bool()>& work, std::vector<std::string>& messages)
{
    CKeptMessages kept(messages);
    // Declared after `kept` and so destroyed before it, also when the work throws: the service
    // outlives its use.
    ScopedThreadMessages scope(&kept);
    return work();
}
