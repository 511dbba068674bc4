#pragma once
#include <memory>
#include <string>
#include <vector>

class AudioClip;

// The game's sounds: definitions in a content folder, rendered at start-up into clips that the
// asset library holds by name.
class AudioLibrary {
public:
    // Renders every definition of the folder's .json files (in name order). A bad file or
    // definition, or a name used twice, is logged with the file and the reason and skipped.
    static std::vector<std::shared_ptr<AudioClip>> RenderDirectory(const std::string& directory);
    // Renders the folder and adds each clip to AssetLibrary under its name; the number added.
    static int LoadDirectory(const std::string& directory);
};
