#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Platform/Services/PreferenceStore.h"
#include "Platform/Services/SqliteStatement.h"

// The preference store on disk: "preferences.sqlite" in the data folder, readable by its owner
// only. Each write is committed and synced before the setter returns, so a crash or a kill loses
// no written value and leaves no damaged file. The file stays locked while the store is open.
// When a write fails (a full disk), the store warns once and goes on in memory for the session,
// from everything the file held; the file keeps what was saved before.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // The store's file name in the data folder.
    static constexpr const char* FILE_NAME = "preferences.sqlite";
    // How long opening waits for another running copy of the game to let go of the file.
    static constexpr int BUSY_TIMEOUT_MS = 2000;

    // Opens the store in folder (created if missing). A file there that is not a store of ours is
    // moved aside with a warning and a fresh store started. A store that cannot be written (a
    // read-only folder) is read into an in-memory store for the session, with one warning that
    // changes will not be saved. When the store cannot be used (locked by another running copy,
    // unreadable) the error is logged and an empty in-memory store returned for the session.
    // Never null.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& folder,
                                                               int busy_timeout_ms = BUSY_TIMEOUT_MS);

private:
    explicit SqlitePreferenceStore(std::unique_ptr<SqliteConnection> connection);

    std::optional<Value> Load(std::string_view key) const override;
    void Save(std::string_view key, const Value& value) override;
    void EraseAll() override;
    // Steps a write statement to its end and resets it; logs a failure about what.
    void RunWrite(SqliteStatement& statement, std::string_view what);
    std::optional<Value> ReadRow(std::string_view key) const;
    // After the first failed write: the file's values, then the failed write, in memory.
    void GoOnInMemory(std::string_view what);

    // Declared first: the statements must be finalized before the connection closes.
    std::unique_ptr<SqliteConnection> m_connection;
    mutable SqliteStatement m_select;
    SqliteStatement m_upsert;
    SqliteStatement m_delete_all;
    bool m_in_memory = false;
    std::map<std::string, Value, std::less<>> m_memory;
};
