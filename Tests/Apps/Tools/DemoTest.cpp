/*
 * Runs the game's binary as a separate process, with its output sent to files in a temporary
 * folder, and compares that output with lines built from Demo::Levels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "Apps/Tools/Demo.h"
#include "Platform/App/GameApp.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFile.h"

namespace {
// Headless, the demo plays every level that has a solution to its next scene, a line each.
TEST(Demo, HeadlessItPlaysEverySolvedLevelToTheNextSceneALineEach) {
    TempFolder folder;
    const std::string out = (folder / "out.txt").string();
    const std::string command =
        std::string(UNIPEDE_BINARY) + " --demo --headless > " + out + " 2> " + (folder / "err.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(folder / "err.txt");
    std::string expected;
    for (const Demo::Level& level : Demo::Levels(GameApp::DefaultContentDir()))
        expected += "demo: level " + std::to_string(level.scene) + " reached the next scene at frame ";
    std::string lines, line;
    std::ifstream read(out);
    // Frame numbers are not compared: each line is cut after its last space, so "at frame 812"
    // becomes "at frame ".
    while (std::getline(read, line))
        lines += line.substr(0, line.rfind(' ') + 1);
    // Without any level both strings could be empty and match, so an empty expectation fails.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(lines, expected);
}
} // namespace
