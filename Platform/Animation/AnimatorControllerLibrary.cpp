/*
 * Brings a folder's controller files into the asset library, either at once or through loaders
 * that run on first use. Both ways go through one static map keyed by real folder and file name,
 * so a file is parsed once per run and its controller is shared. A file that fails stays in the
 * map as null.
 */
#include "Platform/Animation/AnimatorControllerLibrary.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/AnimatorControllerReader.h"
#include "Platform/Core/ContentFiles.h"
#include "Platform/Core/Log.h"

namespace fs = std::filesystem;

namespace {
// Each file's controller once read (null when broken), kept for the run: animators of every
// world point into them, and a second read would replace objects that a living world still uses.
std::map<fs::path, std::shared_ptr<AnimatorController>>& Read() {
    static std::map<fs::path, std::shared_ptr<AnimatorController>> read;
    return read;
}

// Files are known by their folder's real path, so two spellings of a folder share reads.
fs::path RealFolder(const std::string& directory) {
    std::error_code error;
    return fs::weakly_canonical(directory, error);
}

std::shared_ptr<AnimatorController> ReadFile(const fs::path& path) {
    std::string text;
    if (!ContentFiles::ReadText(path, text)) {
        Log::Error("Animation: " + path.string() + ": cannot be read");
        return nullptr;
    }
    std::vector<std::string> errors;
    std::shared_ptr<AnimatorController> controller =
        AnimatorControllerReader::Read(text, path.stem().string(), path.string(), errors);
    for (const std::string& error : errors)
        Log::Error("Animation: " + error);
    return controller;
}

// The null of a broken file is stored too, so its errors are logged by the first call only, and a
// file edited later is not read again in this run.
std::shared_ptr<AnimatorController> ReadOnce(const fs::path& path, const fs::path& key) {
    auto it = Read().find(key);
    if (it == Read().end())
        it = Read().emplace(key, ReadFile(path)).first;
    return it->second;
}

std::optional<std::vector<fs::path>> Files(const std::string& directory) {
    if (!fs::is_directory(directory)) {
        Log::Warning("Animation: no animations folder at " + directory + "; no animator controllers");
        return std::nullopt;
    }
    return ContentFiles::JsonFilesIn(directory);
}
} // namespace

int AnimatorControllerLibrary::LoadDirectory(const std::string& directory) {
    int available = 0;
    const fs::path folder = RealFolder(directory);
    // value_or hands the list over by value, so the loop keeps it alive after the temporary
    // optional is gone.
    for (const fs::path& path : Files(directory).value_or(std::vector<fs::path>()))
        if (std::shared_ptr<AnimatorController> controller = ReadOnce(path, folder / path.filename())) {
            AssetLibrary::Add(AnimatorController::ASSET_TYPE, controller);
            ++available;
        }
    return available;
}

void AnimatorControllerLibrary::ServeDirectory(const std::string& directory) {
    const fs::path folder = RealFolder(directory);
    for (const fs::path& path : Files(directory).value_or(std::vector<fs::path>())) {
        const fs::path key = folder / path.filename();
        // The lambda copies path and key because it can run long after this loop has ended. The
        // stem is also the name ReadFile gives the controller.
        AssetLibrary::AddLazy(AnimatorController::ASSET_TYPE, path.stem().string(),
                              [path, key] { return ReadOnce(path, key); });
    }
}
