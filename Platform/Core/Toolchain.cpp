/*
 * Reads floating-point numbers from a character range and reports in the manner of from_chars.
 * FloatFromChars uses the library's version where it exists and Parse otherwise; StrtodFromChars
 * goes straight to Parse, which narrows strtod's wider grammar before calling it.
 */
#include "Platform/Core/Toolchain.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {
// The letters let inf and nan through. A lone '.' passes here too and is refused later, when
// strtod consumes nothing.
bool StartsNumber(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'i' || c == 'I' || c == 'n' ||
           c == 'N';
}

// strtod also takes a hexadecimal number, leading whitespace and a '+', where from_chars reads
// only the "0" of "0x..." and refuses the others.
template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || !StartsNumber(*digits))
        return {first, std::errc::invalid_argument};
    const bool hex = digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    // The copy gives strtod its terminating null. For hexadecimal it ends after the 0, so "-0x1F"
    // reads as -0 and stops at the x.
    const std::string text(first, hex ? digits + 1 : last);
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success.
    errno = 0;
    const T parsed =
        std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // For "1e999" the result points past the number and value stays as it was.
    if (errno == ERANGE)
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

// The library's own where it has one.
template <typename T>
std::from_chars_result LibraryOrStrtod(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return Parse(first, last, value);
#endif
}
} // namespace

std::from_chars_result Toolchain::FloatFromChars(const char* first, const char* last, float& value) {
    return LibraryOrStrtod(first, last, value);
}

std::from_chars_result Toolchain::FloatFromChars(const char* first, const char* last, double& value) {
    return LibraryOrStrtod(first, last, value);
}

std::from_chars_result Toolchain::StrtodFromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

std::from_chars_result Toolchain::StrtodFromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}
