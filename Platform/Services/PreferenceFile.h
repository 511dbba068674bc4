#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Services/SqliteConnection.h"

// What opening the preference file found.
enum class PreferenceFileStatus { Ready, Locked, NotAStore, Unusable };

// The preference store's SQLite file: recognised by our application id and schema, kept in
// write-ahead-log mode with full syncs (every commit is on disk when it returns) and held
// exclusively by one running copy of the game.
class PreferenceFile {
public:
    // The statements the store runs on its table.
    static constexpr const char* SELECT_ALL = "SELECT key, value FROM preferences";
    static constexpr const char* SELECT_VALUE = "SELECT value FROM preferences WHERE key = ?1";
    static constexpr const char* UPSERT = "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    static constexpr const char* DELETE_ALL = "DELETE FROM preferences";

    struct Opening {
        PreferenceFileStatus status;
        // Why the file is not Ready, in SQLite's or our words.
        std::string detail;
        // Set only when Ready.
        std::unique_ptr<SqliteConnection> connection;
    };

    // Opens the store at path, first creating an empty owner-only (0600) file when there is
    // none and the table when the file is empty. Another program's database, a damaged file or
    // a locked one (after waiting busy_timeout_ms) is reported, never made a store. Logs beside
    // a file found NotAStore stay held for DamagedFile::MoveAside. A schema other than the
    // store's one table, and a store written by a newer SQLite, which this one can only read,
    // are NotAStore too.
    static Opening Open(const std::filesystem::path& path, int busy_timeout_ms);
    // Opens an existing store that cannot be written (its folder or file is read-only) for
    // reading, as it stands on disk. When a log beside it holds changes the file lacks (a run was
    // killed), the file and its logs are first copied into scratch, an empty private folder that
    // outlives the connection, where SQLite can replay the log.
    static Opening OpenReadOnly(const std::filesystem::path& path, const std::filesystem::path& scratch);
};
