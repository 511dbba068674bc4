/*
 * Ties a temporary folder's lifetime to one object: the constructor creates it, the destructor
 * deletes it.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "unipede-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real name; on failure
        // m_path stays empty.
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder() {
        // Taking an error_code keeps remove_all from throwing filesystem errors out of the
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};
