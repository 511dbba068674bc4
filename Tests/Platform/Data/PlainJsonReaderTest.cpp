/*
 * Checks a quick JSON reader against the full nlohmann parser. Where the quick reader accepts a
 * text, its result must be equal in value and in type; where it returns false the text is left to
 * the full parser, so it may refuse valid but unusual text. The texts come from fixed lists,
 * random floats and the content folder. The last part splits one array of a document into the
 * texts of its elements.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "Platform/Core/ContentFiles.h"
#include "Platform/Data/PlainJsonReader.h"

using json = nlohmann::json;

namespace {
constexpr int DEPTH = 400;

// Equal values of equal types all the way down: 1 as unsigned, -1 as signed, 1.0 as a float.
bool Same(const json& a, const json& b) {
    // The library's comparison treats 1 and 1.0 as equal, so the types are compared as well. Past
    // this line both hold the same keys or lengths, so at() and the index below find their
    // partner.
    if (a.type() != b.type() || a != b)
        return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!Same(*it, b.at(it.key())))
                return false;
    } else if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i]))
                return false;
    }
    return true;
}

json Full(std::string_view text) {
    // The last two arguments make the parser throw on malformed text and ignore comments.
    return json::parse(text, nullptr, true, true);
}

TEST(PlainJsonReader, ReadsWhatTheFullParserReadsTheSameWay) {
    // A repeated key keeps its last value, so "twice" must read as [2]. 9007199254740993.0 is 2 to
    // the 53rd plus 1, halfway between two doubles, so it tests the rounding.
    const char* texts[] = {
        R"({})",
        R"([])",
        R"( {"a": 1, "b": -2, "c": 0, "d": -0, "e": 1.5, "f": -2.5e-3, "g": 1E+2, "h": 0.1} )",
        R"({"big": 999999999999999999, "small": -999999999999999999, "tiny": 4.9e-300})",
        R"({"t": true, "f": false, "n": null, "s": "", "list": [1, [2, [3]], {"x": "y"}]})",
        "{\"a\": // a comment\n 2 /* and } another */, \"b\": 3}\n// at the end",
        R"({"twice": 1, "twice": [2]})",
        "{\"utf\": \"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\x88\"}",
        R"([0.1, 0.3, -0.0, 1e22, 1e23, -1.25e-5, 2.5E+3, 123456789012345.6, 0.000000000000000000001])",
        R"([1.7976931348623157e308, 5e-324, 1e-310, 9007199254740993.0, 4.35, 0.45, 1e-22, 3e-23])",
        "\r\n\t[1,2]",
        R"("text")",
        R"(12)",
    };
    for (const char* text : texts) {
        json plain;
        ASSERT_TRUE(PlainJsonReader::Read(text, plain, DEPTH)) << text;
        EXPECT_TRUE(Same(plain, Full(text)))
            << text << "\nread: " << plain.dump() << "\nfull: " << Full(text).dump();
    }
}

// Floats of every length and exponent read to the same double as the full parser reads.
TEST(PlainJsonReader, ReadsFloatsToTheSameDoubles) {
    // The fixed seed gives the same sequence of numbers on each run.
    std::mt19937_64 random(7);
    std::string text = "[";
    for (int i = 0; i < 4000; ++i) {
        const std::string digits = std::to_string(random() % 100000000000000000ull);
        const size_t point = random() % digits.size();
        // At least one digit stands before the point, and the added 0 gives one after it: 1234
        // with point 1 becomes 12.340, with point 3 it becomes 1234.0. About half get an exponent
        // from -30 to 29.
        text += (i ? ", " : "") + std::string(random() % 2 ? "-" : "") + digits.substr(0, point + 1) + "." +
                digits.substr(point + 1) + "0" +
                (random() % 2 ? "e" + std::to_string(int(random() % 60) - 30) : "");
    }
    text += "]";
    json plain;
    ASSERT_TRUE(PlainJsonReader::Read(text, plain, DEPTH));
    const json full = Full(text);
    for (size_t i = 0; i < full.size(); ++i)
        ASSERT_EQ(plain[i].get<double>(), full[i].get<double>()) << i;
}

// Escapes, big integers and out-of-range floats are left to the full parser, which reads them or
// reports them; so is everything malformed.
TEST(PlainJsonReader, LeavesTheRestToTheFullParser) {
    // 1234567890123456789 has 19 digits, one more than the longest integers the quick reader is
    // asked to read above.
    const char* texts[] = {
        R"({"a": "line\nbreak"})",
        R"({"a": 1234567890123456789})",
        R"({"a": 1e999})",
        "\xEF\xBB\xBF{}",
        "",
        R"({"a": 1,})",
        R"({"a" 1})",
        R"([1, 2)",
        R"({"a": 01})",
        R"({"a": 1.})",
        R"({"a": -})",
        R"({"a": .5})",
        R"({"a": tru})",
        R"({"a": 1} 2)",
        "{\"a\": \"\x01\"}",
        "{\"a\": \"\xC0\xAF\"}",
        "{\"a\": \"\xED\xA0\x80\"}",
        "{\"a\": \"\xE2\x82\"}",
        "{} /* open",
        "{} / 2",
        R"({"a": "open)",
    };
    for (const char* text : texts) {
        json plain;
        EXPECT_FALSE(PlainJsonReader::Read(text, plain, DEPTH)) << text;
    }
    json plain;
    // The limit must exceed the number of nested arrays: four of them fail at 4 and pass at 5.
    EXPECT_FALSE(PlainJsonReader::Read("[[[[1]]]]", plain, 4));
    EXPECT_TRUE(PlainJsonReader::Read("[[[[1]]]]", plain, 5));
}

// Every content file takes the quick way and reads as the full parser reads it.
TEST(PlainJsonReader, ReadsEveryContentFileAsTheFullParserDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(UNIPEDE_SOURCE_DIR "/Content")) {
        if (entry.path().extension() != ".json")
            continue;
        std::string text;
        ASSERT_TRUE(ContentFiles::ReadText(entry.path(), text)) << entry.path();
        json plain;
        ASSERT_TRUE(PlainJsonReader::Read(text, plain, DEPTH)) << entry.path();
        EXPECT_TRUE(Same(plain, Full(text))) << entry.path();
        ++files;
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GT(files, 20);
}
} // namespace

namespace {
// The elements as one text, "|" between them; "none" where the text is left to the full parser.
std::string ElementsOf(std::string_view text) {
    const auto elements = PlainJsonReader::Elements(text, "objects", DEPTH);
    // No result and an empty array differ: the first gives "none", the second an empty text.
    if (!elements)
        return "none";
    std::string out;
    for (std::string_view element : *elements)
        out += (out.empty() ? "" : "|") + std::string(element);
    return out;
}

TEST(PlainJsonReader, SplitsTheArrayUnderAKeyOfAPlainDocument) {
    // Only the key at the top level counts, not the "objects" inside "more". Of a repeated key the
    // last one decides, so [1] then [2, 3] gives 2|3, and an array followed by a number gives
    // none. An escape in some other member also refuses the text, because the whole document has
    // to be plain.
    const struct {
        const char* text;
        const char* elements;
    } cases[] = {
        {R"({"objects": []})", ""},
        {R"({"comment": "x", "objects": [{"a": [1, 2]}, 3 /* c */ , "s"], "more": {"objects": 1}})",
         R"({"a": [1, 2]}|3|"s")"},
        {R"({"objects": [1], "objects": [2, 3]})", "2|3"},
        {R"({"objects": [1], "objects": 2})", "none"},
        {R"({"things": [1]})", "none"},
        {R"([{"objects": [1]}])", "none"},
        {R"({"objects": [1], "other": "a\tb"})", "none"},
        {R"({"objects": [1, "a\"b"]})", "none"},
        {R"({"objects": [1]} [])", "none"},
        {R"({"objects": [1,]})", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementsOf(c.text), c.elements) << c.text;
}
} // namespace
