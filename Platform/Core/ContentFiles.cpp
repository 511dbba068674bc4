#include "Platform/Core/ContentFiles.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

std::vector<fs::path> ContentFiles::JsonFilesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool ContentFiles::ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    // One read of the whole size: no stream copy in between.
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(text.data(), size));
}
