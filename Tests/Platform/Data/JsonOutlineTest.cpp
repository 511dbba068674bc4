/*
 * Splits the text of a JSON object or array into its direct members or elements and checks that
 * each value comes back as it was written. Text that breaks the syntax gives no result at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Data/JsonOutline.h"

namespace {
// Members as "key=value" texts, or "none" where the text is not outlined.
std::string Outline(std::string_view text) {
    const auto members = JsonOutline::Members(text);
    if (!members)
        return "none";
    std::string out;
    for (const JsonOutline::Member& member : *members)
        out += std::string(member.key) + "=" + std::string(member.value) + ";";
    return out;
}

TEST(JsonOutline, MembersKeepTheTextOfEachValue) {
    // The brace in "x}" belongs to a string and must not close the object, and the comments around
    // the 2 are left out of its value. One fault anywhere, even after the closing brace, refuses
    // the whole text.
    const struct {
        const char* text;
        const char* outline;
    } cases[] = {
        {R"({})", ""},
        {R"( {"a": 1, "b": "x}", "c": [1, {"d": [2]}]} )", R"(a=1;b="x}";c=[1, {"d": [2]}];)"},
        {"{\"a\": // a comment with } and \"\n 2 /* and ] */}", "a=2;"},
        {R"({"s": "quote \" and brace {"})", R"(s="quote \" and brace {";)"},
        {R"({"a": 1,})", "none"},
        {R"({"a" 1})", "none"},
        {R"({"a": 1} 2)", "none"},
        {R"({"a\n": 1})", "none"},
        {R"({"a": [1, 2})", "none"},
        {R"({"a": "open)", "none"},
        {R"([1, 2])", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outline(c.text), c.outline) << c.text;
}

TEST(JsonOutline, ElementsAndPlainStrings) {
    const auto elements = JsonOutline::Elements(R"([{"a": [1]}, "b", 3])");
    ASSERT_TRUE(elements);
    EXPECT_EQ(*elements, (std::vector<std::string_view>{R"({"a": [1]})", R"("b")", "3"}));
    EXPECT_FALSE(JsonOutline::Elements(R"([1 2])"));
    EXPECT_EQ(JsonOutline::PlainString(R"("kick")"), "kick");
    // A string with an escape is refused, as its text differs from its source.
    EXPECT_FALSE(JsonOutline::PlainString(R"("a\"b")"));
    EXPECT_FALSE(JsonOutline::PlainString("12"));
}
} // namespace
