#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Harness;

// The readers of outside files, each fed one file's bytes as the game would read it: by the fuzz
// targets (Targets/) and by the replay of the kept corpus in the tests.
namespace FuzzReaders {
struct Outcome {
    bool accepted = false;
    std::vector<std::string> errors; // what the reader reported, in order
};

// Opens data as a scene file in h's world (replacing its scene), plays a few hundred frames with
// a kick a second and dumps the world when it loads. file is where the bytes are written first.
Outcome Scene(Harness& h, std::string_view data, const std::string& file);
// Reads data as an input script and applies every event.
Outcome InputScript(std::string_view data);
// Reads data as a sound definition file and renders every good definition.
Outcome SynthDefinitions(std::string_view data);
// Reads data as an animator controller and samples every state's tracks.
Outcome AnimatorController(std::string_view data);
// Reads data as the localization table (written first to text/ of content_folder, which becomes
// the content folder) into every language's table; its warnings are the errors.
Outcome LocalizationTable(std::string_view data, const std::string& content_folder);
// Opens data as the preference store file in folder (emptied first), reads every saved setting,
// saves progress and opens the store again. Accepted when the progress saved is read back; a
// store that keeps nothing must say why in an error.
Outcome PreferenceStoreFile(std::string_view data, const std::filesystem::path& folder);
} // namespace FuzzReaders
