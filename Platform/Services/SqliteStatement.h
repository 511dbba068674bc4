#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Services/SqliteConnection.h"

struct sqlite3_stmt;

// A prepared statement with bound parameters (indices from 1), finalized when destroyed. It must
// not outlive its connection. Result codes are SQLite's primary codes. A statement that failed to
// compile, or whose binding failed, does nothing and reports that failure from Step().
class SqliteStatement {
public:
    SqliteStatement(const SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // SQLITE_OK when sql compiled; otherwise Step() returns this code.
    int PrepareResult() const { return m_prepare_result; }
    // Binds a copy of text; a failure is kept for Step().
    void Bind(int index, std::string_view text);
    // Binds number as an integer; a failure is kept for Step().
    void Bind(int index, int64_t number);
    // SQLITE_ROW while rows come, then SQLITE_DONE, or an error.
    [[nodiscard]] int Step();
    // Ends the statement's run (releasing its read) and clears its parameters.
    void Reset();
    // SQLITE_INTEGER, SQLITE_TEXT, ... of the current row's column.
    int ColumnType(int column) const;
    // The current row's column as an integer, or as text (any bytes, with its length).
    int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;

private:
    void KeepBindResult(int result);

    sqlite3_stmt* m_statement = nullptr;
    int m_prepare_result = 0;
    int m_bind_result = 0;
};
