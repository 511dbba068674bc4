/*
 * Loads the scene list and the layer setup from two JSON files in the content folder. Both loaders
 * go through ReadJson, check the shape of the document and then take it entry by entry, stopping
 * with a logged error at the first bad one. Layer names go into the shared Layers state before the
 * ignore pairs, which look their layers up by name.
 */
#include "Platform/Data/SceneList.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Platform/Core/ContentFiles.h"
#include "Platform/Core/Layers.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TextExcerpt.h"
#include "Platform/Data/ContentJson.h"

using json = nlohmann::json;

namespace {
bool ReadJson(const std::string& path, json& out) {
    std::string text, why;
    if (!ContentFiles::ReadText(path, text, &why)) {
        Log::Error("Content: " + path + ": " + why);
        return false;
    }
    if (!ContentJson::Parse(text, out, why)) {
        Log::Error("Content: " + path + ": " + why);
        return false;
    }
    return true;
}

// A layer number written as a key: "8", nothing more.
int LayerIndex(const std::string& key) {
    // Text left after the number gives -1, so "8a" and "" fail while "8" gives 8. A negative
    // number passes through and is refused by the caller's range check.
    int layer = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
    return error == std::errc() && end == key.data() + key.size() ? layer : -1;
}

bool IsName(const json& value) {
    // The type is tested first because get<std::string> throws on any other type.
    return value.is_string() && !value.get<std::string>().empty();
}
} // namespace

namespace ContentSettings {

bool LoadSceneList(const std::string& content_dir, std::vector<SceneEntry>& out) {
    const std::string path = (std::filesystem::path(content_dir) / "scenes.json").string();
    json document;
    if (!ReadJson(path, document))
        return false;
    if (!document.is_array()) {
        Log::Error("Content: " + path + ": expected an array of {\"name\", \"file\"}");
        return false;
    }
    // An unreadable file or a document that is no array leaves the caller's list as it was; a bad
    // entry leaves the entries before it.
    out.clear();
    for (const json& entry : document) {
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("file") ||
            !entry["name"].is_string() || !entry["file"].is_string()) {
            // Each earlier entry added one item, so the size is this entry's index, counted from
            // 0.
            Log::Error("Content: " + path + ": entry " + std::to_string(out.size()) +
                       " needs a \"name\" and a \"file\"");
            return false;
        }
        out.push_back({entry["name"].get<std::string>(), entry["file"].get<std::string>()});
    }
    return true;
}

bool LoadLayers(const std::string& content_dir) {
    const std::string path = (std::filesystem::path(content_dir) / "layers.json").string();
    json document;
    if (!ReadJson(path, document))
        return false;
    // A missing "names" or "ignore" counts as empty, so {} is valid. A document that is no object
    // gives null for both and fails the check below.
    const json names = document.is_object() ? document.value("names", json::object()) : json();
    const json ignore = document.is_object() ? document.value("ignore", json::array()) : json();
    if (!names.is_object() || !ignore.is_array()) {
        Log::Error("Content: " + path +
                   ": expected {\"names\": {\"8\": \"Ground\", ...}, \"ignore\": [[\"A\", \"B\"], ...]}");
        return false;
    }
    // Comes after the shape check, so a file refused up to here leaves the current layers alone.
    Layers::Reset();
    for (auto& [index, name] : names.items()) {
        const int layer = LayerIndex(index);
        if (layer < 0 || layer >= Layers::COUNT || !IsName(name)) {
            Log::Error("Content: " + path + ": bad layer name entry '" + TextExcerpt::Of(index) + "'");
            return false;
        }
        Layers::SetName(layer, name.get<std::string>());
    }
    // Pairs that do not collide, by name: [["Player", "Ghost"], ...].
    for (const json& pair : ignore) {
        // The size is tested before the elements are reached, and a pair of the wrong shape shares
        // the error of an unknown name through -1.
        const bool two_names = pair.is_array() && pair.size() == 2 && IsName(pair[0]) && IsName(pair[1]);
        const int a = two_names ? Layers::NameToLayer(pair[0].get<std::string>()) : -1;
        const int b = two_names ? Layers::NameToLayer(pair[1].get<std::string>()) : -1;
        if (a < 0 || b < 0) {
            Log::Error("Content: " + path + ": bad ignore pair " + TextExcerpt::Of(pair.dump()));
            return false;
        }
        Layers::SetCollide(a, b, false);
    }
    return true;
}
} // namespace ContentSettings
