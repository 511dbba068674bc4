#pragma once
#include <filesystem>
#include <string>

#include "Platform/Services/ScratchFolder.h"

// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    const std::filesystem::path& Path() const { return m_folder.Path(); }
    std::filesystem::path operator/(const std::string& name) const { return Path() / name; }

private:
    ScratchFolder m_folder{"unipede-test-"};
};
