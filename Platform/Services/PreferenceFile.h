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
    // a file found NotAStore stay held for DamagedFile::MoveAside.
    static Opening Open(const std::filesystem::path& path, int busy_timeout_ms);
    // Opens an existing store that cannot be written (its folder or file is read-only) for
    // reading, as it stands on disk. Not Ready when a log beside it holds changes the file lacks:
    // they cannot be read without writing.
    static Opening OpenReadOnly(const std::filesystem::path& path);
};
