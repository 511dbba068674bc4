#include "Platform/Core/ContentFiles.h"

#include <algorithm>
#include <fstream>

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

bool ContentFiles::ReadText(const fs::path& file, std::string& text, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    std::error_code error;
    // NOTE: a folder opens as a stream on Linux and throws at the first read; a device or a pipe
    // may never end.
    if (fs::is_directory(file, error))
        return fail("is a folder, not a file");
    if (fs::exists(file, error) && !fs::is_regular_file(file, error))
        return fail("is not a regular file");
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return fail("cannot be opened");
    // One read of the whole size: no stream copy in between.
    const std::streamoff size = in.tellg();
    if (size < 0)
        return fail("cannot be read");
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(text.data(), size))
        return fail("cannot be read");
    return true;
}
