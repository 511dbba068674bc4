#pragma once
#include <string>
#include <vector>

// The recorded plays under a content folder's replays/: each input script is named after the
// scene it plays (level01.txt plays scenes/Level01.json, letter case aside), so a level added
// with its replay is found without a list to keep; fullgame.txt plays the whole game from the
// main menu.
struct Replay {
    std::string name;   // the script's file name without .txt
    std::string script; // path of the input script
    std::string scene;  // path of the scene file
    int scene_index;    // its index in the scene list, or -1 when it is not in the list
    int frames;         // the script's last frame and ten seconds more, for what it sets off
};

namespace ReplayCatalog {
// The scripts' names in file name order, read from the folder's listing alone (tests register
// one case each at start-up, before any of them runs).
std::vector<std::string> Names(const std::string& content_dir);
// The replay of a name; false, with a warning, when its script names no scene or does not read.
bool Named(const std::string& content_dir, const std::string& name, Replay& replay);
// In file name order; a script without a scene of its name is skipped with a warning.
std::vector<Replay> InFolder(const std::string& content_dir);
} // namespace ReplayCatalog
