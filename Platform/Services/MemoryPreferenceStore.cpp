/*
 * Keeps values in a map whose transparent comparator lets Load search by string_view, so only Save
 * has to build a string key.
 */
#include "Platform/Services/MemoryPreferenceStore.h"

std::optional<PreferenceStore::Value> MemoryPreferenceStore::Load(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

void MemoryPreferenceStore::Save(std::string_view key, const Value& value) {
    m_values.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::EraseAll() {
    m_values.clear();
}
