/*
 * Runs the program with its dump or input recording sent to /dev/full and checks how the failed
 * write is reported. Each row of the table gives a command prefix, the arguments and the expected
 * message; the test adds the fixture scene, collects the output, and expects exit code 2 with the
 * message printed once.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tests/Support/ProgramRun.h"

namespace {
const std::string FIXTURE = std::string(UNIPEDE_TEST_FIXTURES) + "/render/basic.json";

struct OutputCase {
    const char* name;
    // Goes before the program on the command line: variable settings, and for the windowed rows a
    // 60 second timeout so that a hanging run ends.
    const char* environment;
    const char* args;
    const char* message;
};

// /dev/full takes the file open and fails every write, as a full disk does.
const OutputCase OUTPUTS[] = {
    {"Dump", "", "--headless --frames 3 --dump /dev/full",
     "unipede: could not write the dump file /dev/full: No space left on device"},
    {"DumpInAWindow", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60", "--frames 3 --dump /dev/full",
     "unipede: could not write the dump file /dev/full: No space left on device"},
    {"Recording", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60", "--frames 3 --record /dev/full",
     "unipede: could not write the input script /dev/full"},
};

class FullDiskOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(FullDiskOutput, IsReportedOnceAndFailsTheRun) {
    std::string output;
    EXPECT_EQ(
        RunProgram(GetParam().environment, std::string("--scene ") + FIXTURE + " " + GetParam().args, output),
        2)
        << output;
    const size_t said = output.find(GetParam().message);
    EXPECT_NE(said, std::string::npos) << output;
    // The search resumes one past the first hit, so a second copy of the message fails the test.
    EXPECT_EQ(output.find(GetParam().message, said + 1), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Runs, FullDiskOutput, testing::ValuesIn(OUTPUTS),
                         [](const testing::TestParamInfo<OutputCase>& test) {
                             return std::string(test.param.name);
                         });
} // namespace
