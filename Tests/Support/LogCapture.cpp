/*
 * Diverts the log into a list that tests can search, count and print. Captures that overlap must
 * end in reverse order of creation, since each puts back the sink it found.
 */
#include "Tests/Support/LogCapture.h"

LogCapture::LogCapture() {
    m_previous = Log::SetSink([this](LogLevel level, const std::string& text) { m_lines.emplace_back(level, text); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    for (const auto& [l, line] : m_lines)
        if (l == level && line.find(text) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& [l, line] : m_lines)
        n += l == level;
    return n;
}

std::string LogCapture::Dump() const {
    std::string out;
    for (const auto& [l, line] : m_lines)
        out += std::string("[") + Log::LevelName(l) + "] " + line + "\n";
    return out;
}
