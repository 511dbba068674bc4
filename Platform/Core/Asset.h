#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// A named piece of content (an audio clip, a text resource) loaded once and kept for the run.
class Asset {
public:
    explicit Asset(std::string name) : m_name(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

// Assets by type name ("AudioClip", "TextAsset") and asset name. Owns them for the whole run.
class AssetLibrary {
public:
    // Makes the asset of a name when it is first found: nullptr when it cannot be made.
    using Maker = std::function<std::shared_ptr<Asset>()>;

    static void Add(std::string_view type, std::shared_ptr<Asset> asset);
    // Puts a name in the library whose asset is made at its first Find (and kept, made or not);
    // an Add or AddLazy of the same name later replaces it.
    static void AddLazy(std::string_view type, std::string_view name, Maker make);
    // nullptr when there is no such asset.
    static const Asset* Find(std::string_view type, std::string_view name);
    template <typename T>
    static const T* Find(std::string_view name) {
        return static_cast<const T*>(Find(T::ASSET_TYPE, name));
    }
    static void Clear();
};
