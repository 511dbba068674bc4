/*
 * Feeds the same texts to the standard from_chars and to its replacement and compares error code,
 * stopping point and value, for float and for double.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "Platform/Core/Toolchain.h"

namespace {
// The web's replacement of floating-point from_chars reads what the real one reads, stops
// where it stops and fails as it fails, the value untouched then.
template <typename T>
void ExpectSameAsFromChars(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // No text in the list reads as -7, so a value still at -7 was not written.
    T real = T(-7), replaced = T(-7);
    const std::from_chars_result expected = std::from_chars(first, last, real);
    const std::from_chars_result got = Toolchain::StrtodFromChars(first, last, replaced);
    EXPECT_EQ(got.ec, expected.ec) << '"' << text << '"';
    EXPECT_EQ(got.ptr - first, expected.ptr - first) << '"' << text << '"';
    if (expected.ec != std::errc()) {
        EXPECT_EQ(replaced, T(-7)) << '"' << text << '"';
    } else if (std::isnan(real)) {
        // NaN is unequal even to itself, so it needs its own check.
        EXPECT_TRUE(std::isnan(replaced)) << '"' << text << '"';
    } else {
        EXPECT_EQ(replaced, real) << '"' << text << '"';
    }
}

TEST(Toolchain, FloatFromCharsReplacementMatchesTheStandardOne) {
    // 1e39 overflows a float but fits a double, while 1e400 overflows both; 12abc and 1e-3x must
    // stop at the first unused character.
    const char* const texts[] = {"0",    "1.5", "-2.25", "0.0166667", "1e3",   "2.5E-2",
                                 ".5",   "5.",  "12abc", "1.5 ",      " 1.5",  "+1.5",
                                 "",     "-",   "abc",   "0x1p3",     "-0x10", "inf",
                                 "-inf", "nan", "1e39",  "1e400",     "1e-3x", "3.4028234e38"};
    for (const char* text : texts) {
        ExpectSameAsFromChars<float>(text);
        ExpectSameAsFromChars<double>(text);
    }
}
} // namespace
