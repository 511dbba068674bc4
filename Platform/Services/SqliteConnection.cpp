#include "Platform/Services/SqliteConnection.h"

#include <filesystem>
#include <sqlite3.h>

namespace {
// A file URI for path: only a URI can ask for immutable mode. The characters a URI gives a meaning
// are escaped, so that a path can only name its file.
std::string ImmutableUri(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::string uri = "file://";
    for (const char c : (error ? std::filesystem::path(path) : absolute).string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
        else
            uri += c;
    }
    return uri + "?immutable=1";
}
} // namespace

SqliteConnection::SqliteConnection(const std::string& path, Access access) {
    // NOTE: never SQLITE_OPEN_CREATE: the caller creates the file itself, owner-only. A link in
    // the file's place is not followed, so the store never writes where it points.
    if (access == Access::ReadWrite)
        m_open_result =
            sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    else
        m_open_result =
            sqlite3_open_v2(ImmutableUri(path).c_str(), &m_db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(m_db);
}

int SqliteConnection::SetBusyTimeout(int milliseconds) {
    return sqlite3_busy_timeout(m_db, milliseconds) & 0xff;
}

int SqliteConnection::Exec(const char* sql) {
    // The low byte of an extended code is the primary one: 261 (SQLITE_BUSY_RECOVERY) becomes 5
    // (SQLITE_BUSY).
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) & 0xff;
}

std::string SqliteConnection::ErrorMessage() const {
    // Without a handle, only the saved open result can be explained.
    return m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_open_result);
}
