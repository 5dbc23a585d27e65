#include "model/Resources.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace {
std::mutex g_overrideMutex;
std::map<int, std::optional<std::string>> g_overrides;

struct ResourceTable {
    const EmbeddedResource* table;
    std::size_t count;
};

// Filled while the program starts, before main; read-only afterwards.
std::vector<ResourceTable>& Tables()
{
    static std::vector<ResourceTable> tables;
    return tables;
}
} // namespace

bool RegisterResourceTable(const EmbeddedResource* table, std::size_t count)
{
    Tables().push_back({table, count});
    return true;
}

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
    for (const ResourceTable& t : Tables()) {
        for (std::size_t i = 0; i < t.count; ++i) {
            if (t.table[i].number == number) {
                bytes = std::string_view(t.table[i].begin, static_cast<std::size_t>(t.table[i].end - t.table[i].begin));
                return true;
            }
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
