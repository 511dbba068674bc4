#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A file's whole text; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}
