/*
 * Loads a folder's controller files and publishes them in the asset library. The first call for a
 * folder parses its files through ReadAll and keeps the result in a static map; later calls add
 * the same shared objects again without touching the files.
 */
#include "Platform/Animation/AnimatorControllerLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/AnimatorControllerReader.h"
#include "Platform/Core/ContentFiles.h"
#include "Platform/Core/Log.h"

namespace fs = std::filesystem;

namespace {
using Controllers = std::vector<std::shared_ptr<AnimatorController>>;

// Each folder's controllers, kept for the run: animators of every world point into them, and a
// second read would replace objects that a living world still uses.
std::map<std::string, Controllers>& Loaded() {
    static std::map<std::string, Controllers> loaded;
    return loaded;
}

Controllers ReadAll(const fs::path& directory) {
    Controllers controllers;
    for (const fs::path& path : ContentFiles::JsonFilesIn(directory)) {
        std::string text;
        if (!ContentFiles::ReadText(path, text)) {
            Log::Error("Animation: " + path.string() + ": cannot be read");
            continue;
        }
        std::vector<std::string> errors;
        // The reader returns null for a file with any error, so a broken controller never enters
        // the list, while its messages are still logged below.
        if (auto controller =
                AnimatorControllerReader::Read(text, path.stem().string(), path.string(), errors))
            controllers.push_back(std::move(controller));
        for (const std::string& error : errors)
            Log::Error("Animation: " + error);
    }
    return controllers;
}
} // namespace

int AnimatorControllerLibrary::LoadDirectory(const std::string& directory) {
    if (!fs::is_directory(directory)) {
        Log::Warning("Animation: no animations folder at " + directory + "; no animator controllers");
        return 0;
    }
    std::error_code error;
    // The canonical path makes different spellings of one folder share an entry. The error_code
    // overload reports failure without throwing.
    const std::string key = fs::weakly_canonical(directory, error).string();
    auto it = Loaded().find(key);
    // An empty result is kept as well, so a folder whose files are all broken is not read again.
    if (it == Loaded().end())
        it = Loaded().emplace(key, ReadAll(directory)).first;
    // Ownership is shared: the map keeps its pointer while the library is given the same object.
    for (const auto& controller : it->second)
        AssetLibrary::Add(AnimatorController::ASSET_TYPE, controller);
    return static_cast<int>(it->second.size());
}
