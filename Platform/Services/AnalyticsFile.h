#pragma once
#include <filesystem>
#include <string_view>

// The append-only analytics file, one JSON line per event, readable by its owner only. Like the
// preference store's files it is never reached through a symbolic link, and a folder it creates
// is private to the user.
class AnalyticsFile {
public:
    explicit AnalyticsFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // Appends lines (each ending in a newline) in one write, after ending a line left unfinished by
    // an earlier crash. When the file cannot be written (a full or read-only disk) it logs one error
    // and writes nothing more for the session; returns whether lines were written.
    bool Append(std::string_view lines);
    const std::filesystem::path& Path() const { return m_path; }

private:
    bool Write(std::string_view lines) const;

    std::filesystem::path m_path;
    bool m_failed = false;
};
