#include "model/Resources.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {
std::mutex g_overrideMutex;
// A null entry hides the resource.
std::map<int, std::shared_ptr<const std::string>> g_overrides;
// Replaced overrides stay alive: a caller may still read a view into them on
// another thread. Only tests override resources, so this holds little.
std::vector<std::shared_ptr<const std::string>> g_retired;

void Retire(int number)
{
    auto it = g_overrides.find(number);
    if (it != g_overrides.end() && it->second) g_retired.push_back(it->second);
}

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
    Retire(number);
    g_overrides[number] = std::make_shared<const std::string>(std::move(bytes));
}

void HideResource(int number)
{
    std::lock_guard lock(g_overrideMutex);
    Retire(number);
    g_overrides[number] = nullptr;
}

void ClearResourceOverrides()
{
    std::lock_guard lock(g_overrideMutex);
    for (const auto& [number, bytes] : g_overrides)
        if (bytes) g_retired.push_back(bytes);
    g_overrides.clear();
}
