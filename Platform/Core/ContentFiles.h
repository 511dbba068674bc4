#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Reading content folders: definition files in a stable order and their text.
namespace ContentFiles {
// The folder's .json files, sorted by path; none when the folder cannot be read.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& directory);
// The whole file; false when it cannot be read, with why ("is a folder, not a file", ...).
[[nodiscard]] bool ReadText(const std::filesystem::path& file, std::string& text, std::string* why = nullptr);
} // namespace ContentFiles
