/*
 * Sends each message to the installed sink or, without one, to stderr if its level reaches the
 * minimum. The per-level methods all go through Write.
 */
#include "Platform/Core/Log.h"

#include <cstdio>

namespace {
Log::Sink g_sink;
LogLevel g_minimum = LogLevel::Info;
} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (g_sink) {
        g_sink(level, std::string(message));
        return;
    }
    if (level < g_minimum)
        return;
    // A string_view need not end in a null character, so its size is passed as the print
    // precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    // Returning the old sink lets a caller put it back later, so captures can nest.
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    g_minimum = level;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
