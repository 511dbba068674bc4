#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFile.h"

namespace {
const std::filesystem::path COMMITTED = std::string(UNIPEDE_SOURCE_DIR) + "/Content/replays/fullgame.txt";

// The composer's script of the finished game is the one committed, so the whole game's script is
// never left behind a change of a level or of its replay (FullGameTest plays it).
TEST(GameComposer, ComposesTheWholeGameFromTheMenuBackToTheMenuAsCommitted) {
    TempFolder folder;
    const std::filesystem::path script = folder / "game.txt", err = folder / "stderr.txt";
    const int status = std::system(
        (std::string(UNIPEDE_SOLVER) + " --compose " + script.string() + " 2> " + err.string()).c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(err);
    EXPECT_NE(ReadFile(err).find("back at the menu"), std::string::npos) << ReadFile(err);
    EXPECT_TRUE(ReadFile(script) == ReadFile(COMMITTED))
        << "Content/replays/fullgame.txt is not what the levels' solutions compose today: "
           "unipede-solve --compose Content/replays/fullgame.txt";
}
} // namespace
