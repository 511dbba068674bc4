#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Messages quote the data they complain about, never echo it whole: a 50 MB word stays a word.
namespace TextExcerpt {
inline constexpr size_t SHORT = 40;
// text itself when it has at most `most` bytes, else its first bytes (whole UTF-8 characters)
// followed by "..." and the full length.
std::string Of(std::string_view text, size_t most = SHORT);
} // namespace TextExcerpt
