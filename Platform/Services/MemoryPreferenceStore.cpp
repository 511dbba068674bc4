/*
 * Moves map nodes between m_values and m_spare, so that erased entries are reused rather than
 * freed; Save allocates a new node only when no spare is left.
 */
#include "Platform/Services/MemoryPreferenceStore.h"

MemoryPreferenceStore::MemoryPreferenceStore() {
    m_spare.reserve(SPARE_KEYS);
    for (size_t i = 0; i < SPARE_KEYS; ++i) {
        std::string key = std::to_string(i);
        key.reserve(KEY_ROOM);
        m_values.emplace(std::move(key), Value());
        // The map holds just the node added above, so begin() is that node, and extracting it
        // empties the map again.
        m_spare.push_back(m_values.extract(m_values.begin()));
    }
}

std::optional<PreferenceStore::Value> MemoryPreferenceStore::Load(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

void MemoryPreferenceStore::Save(std::string_view key, const Value& value) {
    // A key saved before keeps its node: saving it again allocates nothing.
    if (const auto found = m_values.find(key); found != m_values.end()) {
        found->second = value;
        return;
    }
    if (m_spare.empty()) {
        m_values.emplace(std::string(key), value);
        return;
    }
    Values::node_type node = std::move(m_spare.back());
    m_spare.pop_back();
    // A key can be changed only while its node is outside the map, so it is set before the insert.
    node.key().assign(key);
    node.mapped() = value;
    m_values.insert(std::move(node));
}

void MemoryPreferenceStore::EraseAll() {
    while (!m_values.empty())
        m_spare.push_back(m_values.extract(m_values.begin()));
}
