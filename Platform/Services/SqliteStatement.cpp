/*
 * Wraps one prepared SQLite statement and defers its errors: a failed prepare or bind is
 * remembered and comes out of Step(). A run goes Bind(), Step(), column reads while a row is
 * current, then Reset() before the next binding.
 */
#include "Platform/Services/SqliteStatement.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const char* sql) {
    // The low eight bits of a result are its primary code: SQLITE_IOERR_READ, 266, becomes
    // SQLITE_IOERR, 10.
    m_prepare_result = sqlite3_prepare_v2(connection.Handle(), sql, -1, &m_statement, nullptr) & 0xff;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

void SqliteStatement::Bind(int index, std::string_view text) {
    // NOTE: an empty view may have no data pointer, which SQLite would bind as NULL.
    const char* data = text.empty() ? "" : text.data();
    if (m_statement)
        KeepBindResult(
            sqlite3_bind_text64(m_statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::Bind(int index, int64_t number) {
    if (m_statement)
        KeepBindResult(sqlite3_bind_int64(m_statement, index, number));
}

void SqliteStatement::KeepBindResult(int result) {
    // The first failure is kept, so a later successful bind cannot hide it.
    if (m_bind_result == SQLITE_OK)
        m_bind_result = result & 0xff;
}

int SqliteStatement::Step() {
    if (!m_statement)
        return m_prepare_result;
    if (m_bind_result != SQLITE_OK)
        return m_bind_result;
    return sqlite3_step(m_statement) & 0xff;
}

void SqliteStatement::Reset() {
    m_bind_result = SQLITE_OK;
    if (!m_statement)
        return;
    // NOTE: both only repeat what Step() reported already.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(m_statement, column);
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its byte count, because a conversion to UTF-8 can change the
    // count. Using the count keeps zero bytes inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_statement, column)))
                : std::string();
}
