#pragma once
#include <filesystem>
#include <string>

// An empty owner-only folder under the system's temporary folder, named from prefix, removed with
// everything in it when destroyed. Path() is empty when none could be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
