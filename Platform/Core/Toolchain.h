#pragma once
#include <charconv>
#include <system_error>
#include <type_traits>

// The few places where the standard libraries the game is built with differ (GCC's libstdc++ on
// the desktop, clang 14's libc++ for the web), settled once here.

// C++20 coroutines: libc++ 14 has them only as std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif

namespace Toolchain {
// A browser build without pthreads has no threads: work that would run beside the frames runs
// in slices of them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool HAS_THREADS = false;
#else
inline constexpr bool HAS_THREADS = true;
#endif

// std::from_chars for floating point where the library lacks it (libc++ 14): the same grammar
// (no leading whitespace or '+', no hexadecimal), results and errors, the value untouched on one.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
// The replacement itself, built everywhere so that it is tested against the real one.
std::from_chars_result StrtodFromChars(const char* first, const char* last, float& value);
std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value);

// std::from_chars for any arithmetic type.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return FloatFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}
} // namespace Toolchain
