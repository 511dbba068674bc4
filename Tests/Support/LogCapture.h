#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Log.h"

// Captures the log while alive; lines are also kept for assertions.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return m_lines; }
    bool Contains(LogLevel level, const std::string& text) const;
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }
    std::string Dump() const;

private:
    std::vector<std::pair<LogLevel, std::string>> m_lines;
    Log::Sink m_previous;
};
