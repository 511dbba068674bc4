#include "Platform/Services/MemoryPreferenceStore.h"

std::optional<PreferenceStore::Value> MemoryPreferenceStore::Load(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

void MemoryPreferenceStore::Save(std::string_view key, const Value& value) {
    // A key saved before keeps its node: saving it again allocates nothing.
    if (const auto found = m_values.find(key); found != m_values.end())
        found->second = value;
    else
        m_values.emplace(std::string(key), value);
}

void MemoryPreferenceStore::EraseAll() {
    m_values.clear();
}
