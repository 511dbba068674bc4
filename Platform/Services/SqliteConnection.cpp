/*
 * Owns a SQLite handle from opening to closing and passes on its results and messages.
 */
#include "Platform/Services/SqliteConnection.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(const std::string& path) {
    // NOTE: never SQLITE_OPEN_CREATE: the caller creates the file itself, owner-only.
    m_open_result = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(m_db);
}

void SqliteConnection::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(m_db, milliseconds);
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
