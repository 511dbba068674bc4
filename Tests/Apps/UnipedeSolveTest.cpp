/*
 * Runs the built solver and game binaries as shell commands and judges them by exit code, standard
 * output, standard error and the files they write. In the first test one solution script feeds
 * each later step: the solver writes it, the game plays it, and the solver then measures it for
 * forgiveness, danger and checkpoint cost. The frame read from that script sets both the length of
 * the game run and the upper bound on the cost. The second test covers runs that end in a nonzero
 * exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFile.h"

namespace {
const std::string LEVEL = std::string(UNIPEDE_TEST_FIXTURES) + "/level/SolverLevel.json";

// std::system returns a wait status, not the exit code, so it has to be unpacked. A command ended
// by a signal gives -1, which matches none of the codes expected here.
int ExitCode(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The solver on a short level: the script it writes, played by the game, reaches the next scene
// (the statue's end loads level 2); measured, every kick has a share.
TEST(UnipedeSolve, TheScriptItWritesCompletesTheLevelAndItsForgivenessIsMeasured) {
    TempFolder folder;
    const std::filesystem::path solution = folder / "solution.txt", err = folder / "stderr.txt";
    ASSERT_EQ(ExitCode(std::string(UNIPEDE_SOLVER) + " --scene " + LEVEL + " --budget 300 --out " +
                       solution.string() + " 2> " + err.string()),
              0)
        << ReadFile(err);
    // Kept in a named string because the match results point into it; at[1] is read after the
    // search.
    const std::string script = ReadFile(solution);
    std::smatch at;
    ASSERT_TRUE(std::regex_search(script, at, std::regex("at frame (\\d+)"))) << script;
    const long statue = std::stol(at[1]);

    const std::filesystem::path dump = folder / "dump.jsonl";
    ASSERT_EQ(ExitCode(std::string(UNIPEDE_BINARY) + " --headless --scene " + LEVEL + " --input " +
                       solution.string() + " --frames " + std::to_string(statue + 600) + " --dump " +
                       dump.string() + " 2> " + err.string()),
              0)
        << ReadFile(err);
    // The whole dump is parsed as one JSON document, so this holds only while the run writes a
    // single record.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dump))["scene"], 2) << script;

    const std::filesystem::path row = folder / "row.txt";
    ASSERT_EQ(ExitCode(std::string(UNIPEDE_SOLVER) + " --scene " + LEVEL + " --forgiveness " +
                       solution.string() + " > " + row.string() + " 2> " + err.string()),
              0)
        << ReadFile(err);
    std::smatch figure;
    const std::string text = ReadFile(row);
    // Anchored to the end of the row, so the last column must be a share from 0.00 to 1.00 with
    // two decimals.
    ASSERT_TRUE(std::regex_search(text, figure, std::regex("\\| (0\\.\\d\\d|1\\.00) \\|\\n$"))) << text;

    // Its danger: a share of the 13 angles for each kick and the level's, in per cent; the second
    // kick, marked as a first meeting, is named with its idea and counted in the last column.
    const std::filesystem::path marked = folder / "marked.txt";
    // The inner search finds the first kick and the +1 steps past it. With no kick at all, npos +
    // 1 wraps to 0 and the outer search fails too.
    const size_t second = script.find("touch began", script.find("touch began") + 1);
    ASSERT_NE(second, std::string::npos) << script;
    // Back to the start of the kick's line, so that the mark goes in as a line of its own just
    // above it.
    const size_t line = script.rfind('\n', second) + 1;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // solver reads it.
    std::ofstream(marked) << script.substr(0, line) << "# first meeting: the fixture's ledge\n"
                          << script.substr(line);
    ASSERT_EQ(ExitCode(std::string(UNIPEDE_SOLVER) + " --scene " + LEVEL + " --danger " + marked.string() +
                       " > " + row.string() + " 2> " + err.string()),
              0)
        << ReadFile(err);
    const std::string kicks = ReadFile(err), danger = ReadFile(row);
    const auto count = [](const std::string& in, const char* pattern) {
        const std::regex re(pattern);
        return std::distance(std::sregex_iterator(in.begin(), in.end(), re), std::sregex_iterator());
    };
    EXPECT_EQ(count(kicks, "of 13 angles deadly"), count(script, "touch began")) << kicks;
    EXPECT_TRUE(std::regex_search(kicks, std::regex("\\nkick 2 \\(release at frame \\d+\\): \\d+ of 13 "
                                                    "angles deadly, first meeting: the fixture's ledge\\n")))
        << kicks;
    EXPECT_EQ(count(kicks, "first meeting"), 1) << kicks;
    // Either verdict passes, since only one kick is marked; a deadly one must be named with its
    // count.
    EXPECT_TRUE(std::regex_search(danger, std::regex("\\| \\d+ % \\| (0 of 1 deadly|1 of 1 deadly \\(kick 2: "
                                                     "\\d+ of 13\\)) \\|\\n$")))
        << danger;

    // What a death costs along it: no more than the play up to the statue.
    ASSERT_EQ(ExitCode(std::string(UNIPEDE_SOLVER) + " --scene " + LEVEL + " --checkpoint-cost " +
                       solution.string() + " > " + row.string() + " 2> " + err.string()),
              0)
        << ReadFile(err);
    const std::string cost = ReadFile(row);
    std::smatch seconds;
    ASSERT_TRUE(std::regex_search(cost, seconds, std::regex("\\| (\\d+\\.\\d) s \\|"))) << cost;
    EXPECT_GT(std::stod(seconds[1]), 0.0);
    // Frames become seconds at 60 a second: a statue reached at frame 450 allows at most 7.5 s.
    EXPECT_LE(std::stod(seconds[1]), statue / 60.0) << cost;
}

TEST(UnipedeSolve, ABudgetTooSmallOrAScriptThatDoesNotFinishFailsAndBadArgumentsAreRefused) {
    TempFolder folder;
    // Each run overwrites this file, so a message must be read before the next command.
    const std::string err = " 2> " + (folder / "stderr.txt").string();
    EXPECT_EQ(ExitCode(std::string(UNIPEDE_SOLVER) + " --scene " + LEVEL + " --budget 1 --out " +
                       (folder / "none.txt").string() + err),
              1);
    EXPECT_NE(ReadFile(folder / "stderr.txt").find("not solved in 1 trials"), std::string::npos);
    const std::filesystem::path short_of_it = folder / "one-kick.txt";
    // A single kick, dragged 80 left and 60 in y, 100 in length, and released ten frames after the
    // touch.
    std::ofstream(short_of_it) << "10 touch began 640 360\n12 touch moved 560 300\n20 touch ended 560 300\n";
    EXPECT_EQ(ExitCode(std::string(UNIPEDE_SOLVER) + " --scene " + LEVEL + " --forgiveness " +
                       short_of_it.string() + err),
              1);
    EXPECT_NE(ReadFile(folder / "stderr.txt").find("does not finish the level"), std::string::npos);
    EXPECT_EQ(ExitCode(std::string(UNIPEDE_SOLVER) + " --budget 0" + err), 2);
    EXPECT_EQ(ExitCode(std::string(UNIPEDE_SOLVER) + " --scene " + (folder / "missing.json").string() + err),
              2);
}
} // namespace
