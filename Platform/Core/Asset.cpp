/*
 * Keeps assets in one table under type and name together, either ready-made or as a maker that the
 * first Find runs.
 */
#include "Platform/Core/Asset.h"

namespace {
struct Entry {
    std::shared_ptr<Asset> asset;
    AssetLibrary::Maker make; // until the first Find
};

// Built on first use, so it also works during static initialisation.
std::unordered_map<std::string, Entry>& Table() {
    static std::unordered_map<std::string, Entry> table;
    return table;
}
// The separator keeps "ab" + "c" apart from "a" + "bc".
std::string Key(std::string_view type, std::string_view name) {
    std::string key(type);
    key += '\n';
    key += name;
    return key;
}
} // namespace

void AssetLibrary::Add(std::string_view type, std::shared_ptr<Asset> asset) {
    Entry& entry = Table()[Key(type, asset->Name())];
    entry = {std::move(asset), nullptr};
}

void AssetLibrary::AddLazy(std::string_view type, std::string_view name, Maker make) {
    Table()[Key(type, name)] = {nullptr, std::move(make)};
}

const Asset* AssetLibrary::Find(std::string_view type, std::string_view name) {
    auto it = Table().find(Key(type, name));
    if (it == Table().end())
        return nullptr;
    // The entry stays where it is while its maker runs, though the maker may find other assets.
    Entry& entry = it->second;
    if (entry.make) {
        // Taken out before it runs, so a maker that looks up its own name gets nullptr instead of
        // recursing, and a failed one is not retried.
        Maker make = std::move(entry.make);
        entry.make = nullptr;
        entry.asset = make();
    }
    return entry.asset.get();
}

void AssetLibrary::Clear() {
    Table().clear();
}
