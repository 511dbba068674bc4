#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

// The game's sounds: definitions in a content folder, made into clips that the asset library
// holds by name. A clip renders its samples on first use, so loading costs only the parse.
class AudioLibrary {
public:
    // Renders every definition of the folder's .json files (in name order). A bad file or
    // definition, or a name used twice, is logged with the file and the reason and skipped.
    static std::vector<std::shared_ptr<AudioClip>> RenderDirectory(const std::string& directory);
    // The same clips, not rendered yet (the same errors are logged).
    static std::vector<std::shared_ptr<AudioClip>> PrepareDirectory(const std::string& directory);
    // Adds each clip of the folder, not rendered yet, to AssetLibrary under its name; the number added.
    static int LoadDirectory(const std::string& directory);
    // Puts every clip name of the folder in AssetLibrary; a clip's definition is read when a scene
    // first names it (a start-up reads only the sounds its scene uses), and made goes with each
    // clip made. A name used twice is refused at once, a bad definition when it is first named.
    static void ServeDirectory(const std::string& directory,
                               std::function<void(const std::shared_ptr<AudioClip>&)> made);
};
