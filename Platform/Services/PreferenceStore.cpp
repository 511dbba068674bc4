/*
 * Builds typed access on each store's Load, Save and EraseAll, and holds the process-wide current
 * store. Getters turn an absent key or a value of the other kind into the default. The save count
 * is shared by all stores, so installing another one does not reset it.
 */
#include "Platform/Services/PreferenceStore.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/MemoryPreferenceStore.h"

namespace {
uint64_t g_saves = 0;

std::unique_ptr<PreferenceStore>& CurrentSlot() {
    // Built on first use, so Current() has a store even before one is installed.
    static std::unique_ptr<PreferenceStore> current = std::make_unique<MemoryPreferenceStore>();
    return current;
}

void WarnWrongKind(std::string_view key, const char* held, const char* wanted) {
    Log::Warning("PreferenceStore: \"" + std::string(key) + "\" holds " + held + ", not " + wanted +
                 "; reading the default");
}
} // namespace

bool PreferenceStore::HasKey(std::string_view key) const {
    return Load(key).has_value();
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t default_value) const {
    const std::optional<Value> value = Load(key);
    if (!value)
        return default_value;
    if (const auto* number = std::get_if<int32_t>(&*value))
        return *number;
    WarnWrongKind(key, "text", "an integer");
    return default_value;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Save(key, Value(value));
    // Reached only once Save has returned, so a Save that throws is not counted.
    ++g_saves;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view default_value) const {
    std::optional<Value> value = Load(key);
    if (!value)
        return std::string(default_value);
    // The loaded value is a local copy, so its text can be moved out.
    if (auto* text = std::get_if<std::string>(&*value))
        return std::move(*text);
    WarnWrongKind(key, "an integer", "text");
    return std::string(default_value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Save(key, Value(std::string(value)));
    ++g_saves;
}

void PreferenceStore::DeleteAll() {
    EraseAll();
    ++g_saves;
}

uint64_t PreferenceStore::SaveCount() {
    return g_saves;
}

PreferenceStore& PreferenceStore::Current() {
    return *CurrentSlot();
}

std::unique_ptr<PreferenceStore> PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    if (!store)
        store = std::make_unique<MemoryPreferenceStore>();
    // After the swap, store holds the previous one, which passes to the caller; ignoring the
    // result destroys it.
    std::swap(store, CurrentSlot());
    return store;
}
