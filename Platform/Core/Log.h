#pragma once
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

// The game's log. Lines go to stderr as "[info] ...", "[warning] ...", "[error] ..." unless a
// sink is installed (tests capture through LogCapture).
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Lowest level written to stderr (the sink sees everything).
    static void SetMinimumLevel(LogLevel level);
    static const char* LevelName(LogLevel level);
};
