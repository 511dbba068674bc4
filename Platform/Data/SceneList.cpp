/*
 * Reads two JSON settings files from the content directory: one fills the caller's scene list, the
 * other writes straight into the shared layer tables. Both loaders go through one reader that logs
 * open and syntax failures, then check the data entry by entry. They stop at the first bad entry,
 * and what was stored before it stays.
 */
#include "Platform/Data/SceneList.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Platform/Core/Layers.h"
#include "Platform/Core/Log.h"

using json = nlohmann::json;

namespace {
// The last two parse arguments make syntax errors throw and let the file contain comments; the
// throw becomes a log line and false here.
bool ReadJson(const std::string& path, json& out) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Content: cannot open " + path);
        return false;
    }
    try {
        out = json::parse(in, nullptr, true, true);
    } catch (const json::exception& e) {
        Log::Error("Content: " + path + ": malformed JSON: " + e.what());
        return false;
    }
    return true;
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
    out.clear();
    for (const json& entry : document) {
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("file") ||
            !entry["name"].is_string() || !entry["file"].is_string()) {
            // Each accepted entry adds one element, so out.size() is the zero-based position of
            // the entry being refused.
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
    Layers::Reset();
    const json& names = document.value("names", json::object());
    for (auto& [index, name] : names.items()) {
        const int layer = std::atoi(index.c_str());
        if (layer < 0 || layer >= Layers::COUNT || !name.is_string()) {
            Log::Error("Content: " + path + ": bad layer name entry '" + index + "'");
            return false;
        }
        // Names go in before the pairs are read, because the ignore list refers to layers by name.
        Layers::SetName(layer, name.get<std::string>());
    }
    // Pairs that do not collide, by name: [["Player", "Ghost"], ...].
    for (const json& pair : document.value("ignore", json::array())) {
        const int a = pair.is_array() && pair.size() == 2 && pair[0].is_string()
                          ? Layers::NameToLayer(pair[0].get<std::string>())
                          : -1;
        // a stays -1 unless pair is a two-element array, so testing a first keeps pair[1] from
        // being read on a value of another shape.
        const int b = a >= 0 && pair[1].is_string() ? Layers::NameToLayer(pair[1].get<std::string>()) : -1;
        if (a < 0 || b < 0) {
            Log::Error("Content: " + path + ": bad ignore pair " + pair.dump());
            return false;
        }
        Layers::SetCollide(a, b, false);
    }
    return true;
}
} // namespace ContentSettings
