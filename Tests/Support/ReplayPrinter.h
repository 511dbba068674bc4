#pragma once
#include <ostream>

#include "Platform/App/ReplayCatalog.h"

// Test output names a replay instead of dumping its bytes.
inline void PrintTo(const Replay& replay, std::ostream* out) {
    *out << replay.name;
}
