#include "model/Resources.h"

#include <map>
#include <mutex>
#include <optional>

namespace {
std::mutex g_overrideMutex;
std::map<int, std::optional<std::string>> g_overrides;
} // namespace

bool GetResourceBytes(int number, std::string_view& bytes)
{
    {
        std::lock_guard lock(g_overrideMutex);
        auto it = g_overrides.find(number);
        if (it != g_overrides.end()) {
            if (!it->second) return false;
            bytes = *it->second;
            return true;
        }
    }
    std::size_t count = 0;
    const EmbeddedResource* table = GetEmbeddedResourceTable(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].number == number) {
            bytes = std::string_view(table[i].begin, static_cast<std::size_t>(table[i].end - table[i].begin));
            return true;
        }
    }
    return false;
}

void SetResourceOverride(int number, std::string bytes)
{
    std::lock_guard lock(g_overrideMutex);
    g_overrides[number] = std::move(bytes);
}

void HideResource(int number)
{
    std::lock_guard lock(g_overrideMutex);
    g_overrides[number] = std::nullopt;
}

void ClearResourceOverrides()
{
    std::lock_guard lock(g_overrideMutex);
    g_overrides.clear();
}
