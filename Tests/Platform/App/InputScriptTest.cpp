/*
 * Feeds short input scripts to the parser and checks its error messages and its list of events.
 * The malformed lines go through one helper that puts each on the second line of a script, so the
 * expected message can name a fixed file and line.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/App/InputScript.h"

namespace {
struct BadLine {
    const char* name;
    std::string line;
    std::string error; // the whole message, for the script's second line
};

class InputScriptLines : public ::testing::TestWithParam<BadLine> {};

// The error of a script whose second line is line.
std::string SecondLineError(const std::string& line) {
    // A comment stands before the tested line and a valid event after it. The reported number 2
    // therefore shows that comment lines are counted too.
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse("# a replay\n" + line + "\n30 touch ended 1 2\n", "play.txt", error));
    return error;
}

TEST_P(InputScriptLines, AMalformedLineIsAnErrorNamingFileAndLine) {
    EXPECT_EQ(SecondLineError(GetParam().line), "play.txt:2: " + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptLines,
    ::testing::Values(
        BadLine{"WordForFrame", "frame10 touch began 400 300", "expected a frame number, not 'frame10'"},
        BadLine{"FrameWithTail", "10x touch began 400 300", "expected a frame number, not '10x'"},
        BadLine{"FrameBeyondTheCounter", "99999999999999999999 key escape down",
                "frame '99999999999999999999' is too large"},
        BadLine{"NegativeFrame", "-1 key escape down", "frame numbers start at 0"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Built here, not in the table above: the table is built when each test process starts.
TEST(InputScript, AHugeWordIsNamedByItsStartAndLengthNotEchoed) {
    // The message quotes the first 40 bytes of the 50,000,000 and then gives the length, so one
    // bad word can't flood the log.
    EXPECT_EQ(SecondLineError("10 " + std::string(50'000'000, 'k')),
              "play.txt:2: expected 'touch' or 'key', not '" + std::string(40, 'k') +
                  "... (50000000 bytes)'");
}

TEST(InputScript, CommentsAndBlankLinesAreSkippedAndEventsKeepFrameOrder) {
    InputScript script;
    std::string error;
    // The text holds a blank line, an indented comment and a comment after an event. Frame 30 is
    // written before frame 10, so the order checked below comes from sorting by frame and not from
    // the file.
    ASSERT_TRUE(
        script.Parse("\n  # comment\n30 touch ended 3 4\n10 touch began 1 2 # finger down\n", "p.txt", error))
        << error;
    ASSERT_EQ(script.Events().size(), 2u);
    EXPECT_EQ(script.Events()[0].frame, 10);
    EXPECT_EQ(script.Events()[1].frame, 30);
}
} // namespace
