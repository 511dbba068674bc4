/*
 * Routes a broken assertion to one handler shared by the whole program, or to LogAndAbort while
 * none is set.
 */
#include "Platform/Core/Assert.h"

#include <cstdlib>
#include <string>

#include "Platform/Core/Log.h"

namespace {
void LogAndAbort(const char* file, int line, const char* condition) {
    Log::Error(std::string("Assertion failed at ") + file + ":" + std::to_string(line) + ": " + condition);
#ifndef UNIPEDE_ASSERTIONS_CONTINUE
    std::abort();
#endif
}

// Null stands for the default, so SetHandler returns null if no handler was installed before.
Assertions::Handler g_handler = nullptr;
} // namespace

Assertions::Handler Assertions::SetHandler(Handler handler) {
    const Handler previous = g_handler;
    g_handler = handler;
    return previous;
}

void Assertions::Fail(const char* file, int line, const char* condition) {
    (g_handler ? g_handler : LogAndAbort)(file, line, condition);
}
