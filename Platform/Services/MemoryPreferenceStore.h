#pragma once
#include <map>

#include "Platform/Services/PreferenceStore.h"

// A preference store that keeps its values for the life of the object only: tests, and the
// session fallback when the store on disk cannot be used.
class MemoryPreferenceStore final : public PreferenceStore {
private:
    std::optional<Value> Load(std::string_view key) const override;
    void Save(std::string_view key, const Value& value) override;
    void EraseAll() override;

    std::map<std::string, Value, std::less<>> m_values;
};
