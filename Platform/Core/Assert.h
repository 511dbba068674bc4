#pragma once

// Programmer errors: UNIPEDE_ASSERT(condition) states an invariant that no scene data, file or
// input can break (bad data is refused with a message where it is read, never asserted). A broken
// one goes to the handler with its file, line and condition: by default an error in the log, then
// an abort, except in a Release build, which plays on.
#define UNIPEDE_ASSERT(condition)                                                                            \
    ((condition) ? static_cast<void>(0) : Assertions::Fail(__FILE__, __LINE__, #condition))

namespace Assertions {
using Handler = void (*)(const char* file, int line, const char* condition);

// Replaces the handler (nullptr: the default); returns the previous one.
Handler SetHandler(Handler handler);
void Fail(const char* file, int line, const char* condition);
} // namespace Assertions
