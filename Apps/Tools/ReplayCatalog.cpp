/*
 * Turns the .txt scripts of the replays folder into Replay records. Names lists them without
 * opening any, Named matches one name to a scene file, loads the script and works out how long to
 * play it, and InFolder runs Named over the whole list and keeps what succeeds.
 */
#include "Apps/Tools/ReplayCatalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Platform/App/InputScript.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/SceneList.h"

namespace fs = std::filesystem;

namespace {
constexpr int FRAMES_AFTER_LAST_EVENT = 600;
// The whole game's script plays from the first scene of the list, the main menu.
constexpr const char* WHOLE_GAME = "fullgame";

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The scene file whose name is the replay's, letter case aside; empty when there is none.
std::string SceneNamed(const fs::path& scenes, const std::string& name) {
    // With an error code passed in, a folder that cannot be opened gives an empty range instead of
    // an exception, and so an empty result.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(scenes, error))
        if (entry.path().extension() == ".json" && Lower(entry.path().stem().string()) == Lower(name))
            return entry.path().string();
    return {};
}

int IndexOf(const std::vector<SceneEntry>& list, const std::string& scene) {
    // Compares file names alone, since the list's paths are relative to the content folder and the
    // scene's path includes it. Letter case counts here, unlike in SceneNamed.
    for (size_t i = 0; i < list.size(); ++i)
        if (fs::path(list[i].file).filename() == fs::path(scene).filename())
            return static_cast<int>(i);
    return -1;
}
} // namespace

std::vector<std::string> ReplayCatalog::Names(const std::string& content_dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(content_dir) / "replays", error))
        if (entry.path().extension() == ".txt")
            names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order, so the sort is what makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool ReplayCatalog::Named(const std::string& content_dir, const std::string& name, Replay& replay) {
    const fs::path path = fs::path(content_dir) / "replays" / (name + ".txt");
    std::vector<SceneEntry> list;
    // Without a scene list (its error logged) the whole game's script has no scene and is skipped.
    if (!ContentSettings::LoadSceneList(content_dir, list))
        list.clear();
    const std::string scene = name == WHOLE_GAME && !list.empty()
                                  ? (fs::path(content_dir) / list.front().file).string()
                                  : SceneNamed(fs::path(content_dir) / "scenes", name);
    InputScript script;
    std::string reason;
    // An empty scene skips the load and leaves reason empty, which is why the warning picks its
    // text by the scene.
    if (scene.empty() || !script.Load(path.string(), reason)) {
        Log::Warning("Replays: " + path.string() + " " + (scene.empty() ? "names no scene" : reason));
        return false;
    }
    // Takes the largest frame, so the events' order does not matter. A last event at frame 1200
    // gives 1800 frames to play, and a script without events gives 600.
    long last = 0;
    for (const InputScript::Event& event : script.Events())
        last = std::max(last, event.frame);
    replay = {name, path.string(), scene, IndexOf(list, scene),
              static_cast<int>(last) + FRAMES_AFTER_LAST_EVENT};
    return true;
}

std::vector<Replay> ReplayCatalog::InFolder(const std::string& content_dir) {
    std::vector<Replay> replays;
    for (const std::string& name : Names(content_dir)) {
        Replay replay;
        if (Named(content_dir, name, replay))
            replays.push_back(replay);
    }
    return replays;
}
