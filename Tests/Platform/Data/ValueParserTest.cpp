/*
 * Checks that ParseColor turns #rrggbb and #rrggbbaa texts into channels from 0 to 1, returning an
 * empty string on success and a non-empty one otherwise.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Platform/Data/ValueParser.h"

namespace {
TEST(ValueParser, ReadsHexColoursAndRefusesOtherTexts) {
    const struct {
        const char* text;
        Color color;
    } read[] = {
        {"#ff8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"#FFFFFF", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"#0a0B0c80", {10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 128 / 255.0f}},
    };
    for (const auto& c : read) {
        Color color;
        ASSERT_EQ(ValueParser::ParseColor(c.text, color), "") << c.text;
        EXPECT_EQ(color.r, c.color.r) << c.text;
        EXPECT_EQ(color.g, c.color.g) << c.text;
        EXPECT_EQ(color.b, c.color.b) << c.text;
        EXPECT_EQ(color.a, c.color.a) << c.text;
    }
    // Five and seven digits fit neither form, while the signed and 0x texts have the right length
    // and would get past a lenient number reader such as strtol.
    for (const char* text :
         {"#ff800", "#ff80000", "ff80000", "#gg8000", "#+18000", "#-18000", "#0x8000", ""}) {
        Color color{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_NE(ValueParser::ParseColor(text, color), "") << text;
        EXPECT_EQ(color.r, 0.5f) << text;
    }
}
} // namespace
