#pragma once
#include <filesystem>
#include <optional>

// Setting aside a database file that turned out not to be a store, with the logs SQLite keeps
// beside it, so that nothing of it is lost or overwritten.
class DamagedFile {
public:
    // The files SQLite keeps beside a database that hold part of its contents, by suffix.
    static constexpr const char* LOGS[] = {"-wal", "-journal"};

    // Keeps a second link to each log beside path until ReleaseLogs or MoveAside: SQLite deletes
    // the log of a file it could not use when it closes it. Call before SQLite opens path.
    static void HoldLogs(const std::filesystem::path& path);
    // Drops the links HoldLogs made.
    static void ReleaseLogs(const std::filesystem::path& path);
    // Renames path and its logs to an unused "<name>.damaged-<UTC time>" (logs with their own
    // suffixes) beside it and clears what SQLite left beside path; returns the new path, or
    // nothing (and moves nothing) when that fails.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
};
