#pragma once
#include <filesystem>
#include <string_view>

// The append-only analytics file, one JSON line per event, readable by its owner only.
class AnalyticsFile {
public:
    explicit AnalyticsFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // Appends lines (each ending in a newline) in one write, after ending a line left unfinished by
    // an earlier crash; logs an error and returns false when the file cannot be written.
    bool Append(std::string_view lines) const;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
