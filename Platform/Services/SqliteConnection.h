#pragma once
#include <string>

struct sqlite3;

// One open SQLite database, closed when destroyed. Result codes are SQLite's primary codes.
class SqliteConnection {
public:
    enum class Access {
        ReadWrite,
        // Reads the file as it stands: no lock, no log, nothing written beside it (SQLite's
        // immutable mode), for a file in a place that cannot be written.
        ReadOnly,
    };

    // Opens the existing file at path; check OpenResult().
    explicit SqliteConnection(const std::string& path, Access access = Access::ReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // SQLITE_OK when the file could be opened.
    int OpenResult() const { return m_open_result; }
    // Milliseconds a statement waits for another connection's lock before reporting busy.
    [[nodiscard]] int SetBusyTimeout(int milliseconds);
    // Runs SQL without parameters (one or more statements, their rows ignored).
    [[nodiscard]] int Exec(const char* sql);
    // SQLite's message for the last failed call on this connection.
    std::string ErrorMessage() const;
    // The raw connection, for statements; null when opening failed.
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    int m_open_result = 0;
};
