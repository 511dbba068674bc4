/*
 * Keeps preferences in an SQLite file and falls back to memory when the file cannot serve. Open()
 * makes the folder, opens the file and chooses by status: a store on the file, a copy of its
 * values in memory, or an empty session-only store. A store on the file shares one connection
 * among three prepared statements, and each is reset after its run so that it can be bound again.
 * The first failed write copies the file's rows into m_memory and sets m_in_memory; from then on
 * loads and saves use only that map.
 */
#include "Platform/Services/SqlitePreferenceStore.h"

#include <functional>
#include <limits>
#include <sqlite3.h>

#include "Platform/Core/Log.h"
#include "Platform/Services/DamagedFile.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/PreferenceFile.h"
#include "Platform/Services/PrivateFolder.h"
#include "Platform/Services/ScratchFolder.h"

namespace {
std::unique_ptr<PreferenceStore> SessionOnly(const std::string& reason) {
    Log::Error("PreferenceStore: " + reason +
               "; settings are kept in memory for this session only and will not be saved");
    return std::make_unique<MemoryPreferenceStore>();
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// The value in the row's column, as the store keeps it: text, or an integer of 32 bits.
std::optional<PreferenceStore::Value> ColumnValue(const SqliteStatement& row, int column,
                                                  std::string_view key) {
    if (row.ColumnType(column) == SQLITE_TEXT)
        return row.ColumnText(column);
    // SQLite integers have up to 64 bits, so the number is read whole and checked before it is
    // narrowed: 2147483648, one past the 32-bit maximum, is ignored instead of wrapping to a
    // negative value.
    const int64_t number = row.ColumnInt(column);
    if (row.ColumnType(column) == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(number);
    Log::Warning("PreferenceStore: " + Quoted(key) + " holds neither a 32-bit integer nor text; ignoring it");
    return std::nullopt;
}

void Put(PreferenceStore& store, const std::string& key, int32_t value) {
    store.SetInt(key, value);
}
void Put(PreferenceStore& store, const std::string& key, const std::string& value) {
    store.SetString(key, value);
}

// Hands every value of the file to keep; false when the file could not be read to its end.
bool ReadAll(const SqliteConnection& connection,
             const std::function<void(const std::string&, PreferenceStore::Value)>& keep) {
    SqliteStatement rows(connection, PreferenceFile::SELECT_ALL);
    int result = SQLITE_ROW;
    while ((result = rows.Step()) == SQLITE_ROW) {
        const std::string key = rows.ColumnText(0);
        if (std::optional<PreferenceStore::Value> value = ColumnValue(rows, 1, key))
            keep(key, std::move(*value));
    }
    // A value that ColumnValue() rejects is skipped and does not count as a failure. Only a result
    // other than SQLITE_DONE does, and by then keep may already have received some of the rows.
    return result == SQLITE_DONE;
}

// The values of a store that cannot be written (why), copied for the session; null when it
// cannot be read either.
std::unique_ptr<PreferenceStore> ReadOnlyCopy(const std::filesystem::path& path, const std::string& why) {
    // Declared first: a copy made to replay a log is read before it goes.
    const ScratchFolder scratch("preferences-");
    const PreferenceFile::Opening opening = PreferenceFile::OpenReadOnly(path, scratch.Path());
    if (opening.status != PreferenceFileStatus::Ready)
        return nullptr;
    auto copy = std::make_unique<MemoryPreferenceStore>();
    // The type held in the variant picks the Put() overload, so integers stay integers and text
    // stays text.
    const bool read = ReadAll(*opening.connection, [&](const std::string& key, PreferenceStore::Value value) {
        std::visit([&](const auto& v) { Put(*copy, key, v); }, value);
    });
    // A partial copy is dropped, so that Open() goes on to the session-only store instead of
    // showing half of the saved values.
    if (!read)
        return nullptr;
    Log::Warning("PreferenceStore: " + path.string() + " cannot be written (" + why +
                 "); the saved progress was read, but changes will not be saved");
    return copy;
}
} // namespace

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& folder,
                                                             int busy_timeout_ms) {
    std::error_code error;
    // A failure here does not end the call: the status from opening the file decides what follows.
    PrivateFolder::Create(folder, error);
    const std::filesystem::path path = folder / FILE_NAME;
    PreferenceFile::Opening opening = PreferenceFile::Open(path, busy_timeout_ms);
    if (opening.status == PreferenceFileStatus::NotAStore) {
        const std::string problem =
            path.string() + " is not a readable preference store (" + opening.detail + ")";
        const std::optional<std::filesystem::path> moved = DamagedFile::MoveAside(path);
        if (!moved)
            return SessionOnly(problem + " and could not be moved aside");
        Log::Warning("PreferenceStore: " + problem + "; moved it to " + moved->string() +
                     " and started a fresh store");
        // The second opening goes through the same switch as a first one. Should it report
        // NotAStore again, the default case takes it, so one call moves a file aside at most once.
        opening = PreferenceFile::Open(path, busy_timeout_ms);
    }
    switch (opening.status) {
    case PreferenceFileStatus::Ready:
        return std::unique_ptr<PreferenceStore>(new SqlitePreferenceStore(std::move(opening.connection)));
    case PreferenceFileStatus::Locked:
        return SessionOnly(path.string() + " is locked by another running copy of the game");
    default:
        if (std::unique_ptr<PreferenceStore> saved = ReadOnlyCopy(path, opening.detail))
            return saved;
        return SessionOnly(path.string() + " cannot be used (" + opening.detail + ")");
    }
}

// The statements are prepared from *m_connection, not from the parameter, which is empty once
// moved from. This relies on m_connection being declared before them, since members are
// initialized in declaration order.
SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<SqliteConnection> connection)
    : m_connection(std::move(connection)), m_select(*m_connection, PreferenceFile::SELECT_VALUE),
      m_upsert(*m_connection, PreferenceFile::UPSERT),
      m_delete_all(*m_connection, PreferenceFile::DELETE_ALL) {}

std::optional<PreferenceStore::Value> SqlitePreferenceStore::Load(std::string_view key) const {
    if (m_in_memory) {
        const auto it = m_memory.find(key);
        return it == m_memory.end() ? std::nullopt : std::optional<Value>(it->second);
    }
    m_select.Bind(1, key);
    // ReadRow() has several ways out, so the reset is done here, once for them all. It must follow
    // the read: the value is copied out of the current row, which Reset() ends.
    std::optional<Value> value = ReadRow(key);
    m_select.Reset();
    return value;
}

// Steps m_select, whose key Load() has bound. A failed read is logged and then looks like a
// missing key to the caller.
std::optional<PreferenceStore::Value> SqlitePreferenceStore::ReadRow(std::string_view key) const {
    const int result = m_select.Step();
    if (result == SQLITE_DONE)
        return std::nullopt;
    if (result != SQLITE_ROW) {
        Log::Error("PreferenceStore: could not read " + Quoted(key) + ": " + m_connection->ErrorMessage());
        return std::nullopt;
    }
    return ColumnValue(m_select, 0, key);
}

void SqlitePreferenceStore::Save(std::string_view key, const Value& value) {
    if (!m_in_memory) {
        m_upsert.Bind(1, key);
        std::visit([this](const auto& v) { m_upsert.Bind(2, v); }, value);
        RunWrite(m_upsert, "save " + Quoted(key));
    }
    // Tested again, not an else: RunWrite() may have just switched to memory. If the file holds 3
    // and saving 5 fails, GoOnInMemory() first brings back the 3, and this line then replaces it
    // with 5.
    if (m_in_memory)
        m_memory.insert_or_assign(std::string(key), value);
}

void SqlitePreferenceStore::EraseAll() {
    if (!m_in_memory)
        RunWrite(m_delete_all, "erase the store");
    // As in Save(), this also runs right after a failed erase, when the map has just been filled
    // from the file. The session then sees an empty store although the rows are still on disk.
    if (m_in_memory)
        m_memory.clear();
}

void SqlitePreferenceStore::RunWrite(SqliteStatement& statement, std::string_view what) {
    const bool written = statement.Step() == SQLITE_DONE;
    // The message is taken before other calls on the connection can replace it. The reset then
    // ends the failed write before GoOnInMemory() reads the file through the same connection.
    const std::string reason = written ? std::string() : m_connection->ErrorMessage();
    statement.Reset();
    if (!written)
        GoOnInMemory(std::string(what) + " (" + reason + ")");
}

void SqlitePreferenceStore::GoOnInMemory(std::string_view what) {
    // The failed write was rolled back: the file holds what was saved before it.
    const bool read = ReadAll(*m_connection, [this](const std::string& key, Value value) {
        m_memory.emplace(key, std::move(value));
    });
    // Set even when the read stopped early: the values that did arrive stay in the map. As writes
    // reach RunWrite() only while this is false, the switch happens once.
    m_in_memory = true;
    Log::Warning("PreferenceStore: could not " + std::string(what) +
                 "; settings are kept in memory for the rest of this session, and what was saved "
                 "before stays on disk" +
                 (read ? "" : " (not all of it could be read back: " + m_connection->ErrorMessage() + ")"));
}
