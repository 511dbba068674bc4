/*
 * Lists a folder's JSON files and loads raw file text, signalling failure through an empty list or
 * a false return.
 */
#include "Platform/Core/ContentFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::vector<fs::path> ContentFiles::JsonFilesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    std::error_code error;
    // With an error_code, a folder that cannot be opened gives an end iterator, so the loop is
    // skipped instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool ContentFiles::ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}
