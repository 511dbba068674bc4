#pragma once
#include <string>
#include <string_view>

// Checks and filters of UTF-8 text, byte by byte.
namespace Utf8 {
// Whether text is well-formed UTF-8: no stray or missing continuation bytes, overlong forms,
// surrogates or code points past U+10FFFF.
bool IsValid(std::string_view text);
// text without its control characters (U+0000 to U+001F and U+007F to U+009F) other than the line
// feed, which ends a line; everything else, invalid bytes included, stays as it is.
std::string WithoutControlCharacters(std::string_view text);
} // namespace Utf8
