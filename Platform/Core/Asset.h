#pragma once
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
    static void Add(std::string_view type, std::shared_ptr<Asset> asset);
    // nullptr when there is no such asset.
    static const Asset* Find(std::string_view type, std::string_view name);
    template <typename T>
    static const T* Find(std::string_view name) {
        return static_cast<const T*>(Find(T::ASSET_TYPE, name));
    }
    static void Clear();
};
