#pragma once
#include <map>
#include <vector>

#include "Platform/Services/PreferenceStore.h"

// A preference store that keeps its values for the life of the object only: tests, and the
// session fallback when the store on disk cannot be used. It starts with room for SPARE_KEYS keys
// of up to KEY_ROOM bytes, so that a key saved for the first time in play allocates nothing.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    static constexpr size_t SPARE_KEYS = 16;
    static constexpr size_t KEY_ROOM = 48;

    MemoryPreferenceStore();

private:
    using Values = std::map<std::string, Value, std::less<>>;

    std::optional<Value> Load(std::string_view key) const override;
    void Save(std::string_view key, const Value& value) override;
    void EraseAll() override;

    Values m_values;
    // Nodes made ahead, and those of erased keys, for keys saved later.
    std::vector<Values::node_type> m_spare;
};
