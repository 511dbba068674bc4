#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Log.h"

// Captures every log line while it lives; the previous sink comes back after.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() {
        m_previous = Log::SetSink([this](LogLevel level, const std::string& text) {
            m_lines.push_back({level, text});
        });
    }
    ~LogCapture() { Log::SetSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    // The texts of the lines of level, in order.
    std::vector<std::string> Texts(LogLevel level) const {
        std::vector<std::string> texts;
        for (const Line& line : m_lines) {
            if (line.level == level)
                texts.push_back(line.text);
        }
        return texts;
    }
    // Whether a line of level contains text.
    bool Contains(LogLevel level, std::string_view text) const {
        for (const Line& line : m_lines)
            if (line.level == level && line.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    int Count(LogLevel level) const { return static_cast<int>(Texts(level).size()); }
    // Every line as the stderr log would print it, for failure messages.
    std::string Dump() const {
        std::string out;
        for (const Line& line : m_lines)
            out += std::string("[") + Log::LevelName(line.level) + "] " + line.text + "\n";
        return out;
    }
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Log::Sink m_previous;
};
