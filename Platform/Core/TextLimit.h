#pragma once
#include <cstddef>

// The longest text that content may hold (scene data, the localization table), in bytes of UTF-8:
// pages more than any label shows, and far below what the text renderer copies onto its stack.
namespace TextLimit {
inline constexpr size_t MAX_BYTES = 4096;
} // namespace TextLimit
