/*
 * Keeps assets in one process-wide table, keyed by type and name joined with a newline, so assets
 * of different types may share a name.
 */
#include "Platform/Core/Asset.h"

namespace {
std::unordered_map<std::string, std::shared_ptr<Asset>>& Table() {
    static std::unordered_map<std::string, std::shared_ptr<Asset>> table;
    return table;
}
std::string Key(std::string_view type, std::string_view name) {
    std::string key(type);
    key += '\n';
    key += name;
    return key;
}
} // namespace

void AssetLibrary::Add(std::string_view type, std::shared_ptr<Asset> asset) {
    // Adding the same type and name again replaces the earlier entry.
    Table()[Key(type, asset->Name())] = std::move(asset);
}

const Asset* AssetLibrary::Find(std::string_view type, std::string_view name) {
    auto it = Table().find(Key(type, name));
    return it == Table().end() ? nullptr : it->second.get();
}

void AssetLibrary::Clear() {
    Table().clear();
}
