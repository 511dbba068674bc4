#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Persisted integers and texts by key. A key holds one kind of value at a time: writing the other
// kind replaces it, and reading it as the other kind gives the default (with a warning). Main
// thread only.
class PreferenceStore {
public:
    using Value = std::variant<int32_t, std::string>;

    virtual ~PreferenceStore() = default;

    // True when key holds a value of either kind.
    bool HasKey(std::string_view key) const;
    // The integer under key, or default_value when the key is absent or holds text.
    int32_t GetInt(std::string_view key, int32_t default_value = 0) const;
    // Stores value under key; it is kept (on disk, for a persistent store) when this returns.
    void SetInt(std::string_view key, int32_t value);
    // The text under key, or default_value when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view default_value = "") const;
    // Stores value under key; it is kept (on disk, for a persistent store) when this returns.
    void SetString(std::string_view key, std::string_view value);
    // Erases every key.
    void DeleteAll();

    // Values stored (or erased) so far by any store of the process: a browser copies the data
    // folder to its storage when this grows.
    static uint64_t SaveCount();

    // The process-wide store; an in-memory one until the app or a test installs another.
    static PreferenceStore& Current();
    // Installs store as the current one (null installs a fresh in-memory store); returns the
    // previous one. References from Current() die with the store they refer to.
    static std::unique_ptr<PreferenceStore> SetCurrent(std::unique_ptr<PreferenceStore> store);

private:
    // What each store implements: one value by key, kept or erased.
    virtual std::optional<Value> Load(std::string_view key) const = 0;
    virtual void Save(std::string_view key, const Value& value) = 0;
    virtual void EraseAll() = 0;
};
