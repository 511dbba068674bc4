#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "Platform/Data/TextAsset.h"

// The game's resources by name, from the text folder of the content folder: "Localization" is
// text/Localization.csv (or .txt). A name is a plain file name: it never reaches outside that
// folder.
namespace Resources {
// The content folder; the data module sets it when a world starts.
void SetContentFolder(std::filesystem::path content_folder);
// The text resource of that name, read from its file; nullptr (an error in the log) when there is
// none or the name is not a plain file name.
[[nodiscard]] std::shared_ptr<const TextAsset> LoadText(std::string_view name);
} // namespace Resources
