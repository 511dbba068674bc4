/*
 * Runs the real program once on the obstacle scene with its recorded input, then lets each test
 * examine the frames it dumped. The suite's setup builds the command line, waits for the program
 * and parses the dump into a static map from frame number to Frame. The tests only read that map,
 * so they do not depend on each other's order. A frame can be examined only if DumpedFrames lists
 * it, so a new check at another frame needs an entry there first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Tests/Support/TempFolder.h"

namespace {
using json = nlohmann::json;

// The frames the checks below look at, in runs of consecutive frames around quick events.
std::vector<long> DumpedFrames() {
    std::vector<long> frames{150,  300,  345,  700,  745,  755,  800,  830,  1000,
                             1040, 1100, 1240, 1270, 1510, 1620, 1750, 1810, 1900};
    // Starts one frame before the sand test's search at 1346, so that the frame before the first
    // match is there to compare with.
    for (long frame = 1345; frame <= 1365; ++frame)
        frames.push_back(frame);
    // Starts at 1560 for the same reason: the speeder test searches from 1561 and looks one frame
    // back.
    for (long frame = 1560; frame <= 1590; ++frame)
        frames.push_back(frame);
    return frames;
}

// One dumped frame: its objects by path, and the ball wherever it rides.
struct Frame {
    std::map<std::string, json> objects;
    json ball;

    const json& operator[](const std::string& path) const {
        // Static, because the function returns a reference that must outlive the call.
        static const json none;
        auto it = objects.find(path);
        return it == objects.end() ? none : it->second;
    }
    // The default covers only an object without the field. An unknown path gives a null, on which
    // value throws, so a misspelt path fails the test instead of reading as inactive.
    bool Active(const std::string& path) const { return (*this)[path].value("activeSelf", false); }
    float X(const std::string& path) const { return (*this)[path]["position"][0]; }
    float Y(const std::string& path) const { return (*this)[path]["position"][1]; }
    float BallX() const { return ball["position"][0]; }
    float BallY() const { return ball["position"][1]; }
    float BallVx() const { return ball["body"]["velocity"][0]; }
    float BallVy() const { return ball["body"]["velocity"][1]; }
    float BallSpeed() const { return std::hypot(BallVx(), BallVy()); }
    std::string BallBody() const { return ball["body"]["type"]; }
};

// The garden's replay, played by the program headless.
class ObstacleGarden : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TempFolder folder;
        const std::string dump = (folder / "garden.jsonl").string();
        const std::string content = std::string(UNIPEDE_SOURCE_DIR) + "/Content";
        std::string frames;
        // Builds a list such as "150,300,345", with no comma before the first number.
        for (long frame : DumpedFrames())
            frames += (frames.empty() ? "" : ",") + std::to_string(frame);
        // Paths are quoted so that spaces in them survive the shell. 1901 frames leave room for
        // the last one examined, 1900, and the error stream goes to a file that is read back
        // below.
        const std::string command = std::string("\"") + UNIPEDE_BINARY + "\" --headless --scene \"" +
                                    content + "/scenes/Obstacles.json\" --input \"" + content +
                                    "/replays/obstacles.txt\" --frames 1901 --dump \"" + dump +
                                    "\" --dump-frames " + frames + " --data-dir \"" + folder.Path().string() +
                                    "\" 2>\"" + (folder / "log.txt").string() + "\"";
        s_status = std::system(command.c_str());
        std::ifstream log(folder / "log.txt");
        s_log.assign(std::istreambuf_iterator<char>(log), {});
        std::ifstream in(dump);
        // The dump holds one JSON document per line, one line per frame.
        for (std::string text; std::getline(in, text);) {
            const json line = json::parse(text);
            Frame& frame = s_frames[line["frame"].get<long>()];
            for (const json& object : line["objects"]) {
                frame.objects[object["path"]] = object;
                // Found by its tag because its path changes as it is reparented: "Player/Ball" on
                // its own, "Ferry/Deck/Ball" when riding.
                if (object["tag"] == "Player")
                    frame.ball = object;
            }
        }
    }
    // The map is static, so its parsed frames would otherwise stay in memory until the program
    // ends.
    static void TearDownTestSuite() { s_frames.clear(); }

    // Throws for a frame that was not dumped, instead of adding an empty one.
    static const Frame& At(long frame) { return s_frames.at(frame); }
    // The first frame of [first, last] that passes the check, or -1.
    template <typename Check>
    static long FirstFrom(long first, long last, Check check) {
        // The whole range must have been dumped, since At throws on a gap.
        for (long frame = first; frame <= last; ++frame)
            if (check(At(frame)))
                return frame;
        return -1;
    }

    // Stays -1 until the program has run, so the tests' check for 0 cannot pass by default.
    static inline int s_status = -1;
    static inline std::string s_log;
    static inline std::map<long, Frame> s_frames;
};

TEST_F(ObstacleGarden, PlaysWithoutAnError) {
    ASSERT_EQ(s_status, 0) << s_log;
    // Looks frames up with count and not At, so that each missing one is reported.
    for (long frame : DumpedFrames())
        EXPECT_TRUE(s_frames.count(frame)) << "frame " << frame << " dumped";
    EXPECT_EQ(s_log.find("[error]"), std::string::npos) << s_log;
}

TEST_F(ObstacleGarden, FerryCarriesTheBallAndGoesBackToItsStartWithItAfterTheThorns) {
    ASSERT_EQ(s_status, 0) << s_log;
    EXPECT_EQ(At(150).ball["path"], "Ferry/Deck/Ball") << "riding";
    // Past the ferry's first waypoint at 2.4, so the deck has moved with the ball on it.
    EXPECT_GT(At(150).X("Ferry/Deck"), 3.0f);
    // Frozen in the thorns while the ferry went on to its far side.
    EXPECT_EQ(At(300).BallBody(), "static");
    EXPECT_LT(At(300).BallY(), -1.0f);
    EXPECT_FLOAT_EQ(At(300).X("Ferry/Deck"), 7.6f);
    // Back at the start, and the ferry at its first waypoint.
    EXPECT_EQ(At(345).ball["path"], "Player/Ball");
    EXPECT_NEAR(At(345).BallX(), -2.0f, 0.01f);
    EXPECT_FLOAT_EQ(At(345).X("Ferry/Deck"), 2.4f);
    // The second ride ends on the far side.
    EXPECT_EQ(At(700).ball["path"], "Ferry/Deck/Ball");
    EXPECT_FLOAT_EQ(At(700).X("Ferry/Deck"), 7.6f);
}

TEST_F(ObstacleGarden, TrampolineHoldsTheBallThenLaunchesItUpIntoTheBubble) {
    ASSERT_EQ(s_status, 0) << s_log;
    // Exactly zero: the ball is held still, not merely slowed.
    EXPECT_EQ(At(745).BallSpeed(), 0.0f) << "absorbed";
    EXPECT_GT(At(745).BallX(), 10.0f);
    EXPECT_GT(At(755).BallVy(), 8.0f) << "launched straight up";
    EXPECT_NEAR(At(755).BallVx(), 0.0f, 1e-3f);
    EXPECT_TRUE(At(755).Active("Trampoline/Trail")) << "with its trail";
}

TEST_F(ObstacleGarden, BubblesCatchTheBallAtTheirCentreAndLaunchItWhereTheDragSays) {
    ASSERT_EQ(s_status, 0) << s_log;
    EXPECT_EQ(At(800).BallBody(), "static");
    EXPECT_FLOAT_EQ(At(800).BallX(), At(800).X("Bubble"));
    EXPECT_FLOAT_EQ(At(800).BallY(), At(800).Y("Bubble"));
    EXPECT_EQ(At(830).BallBody(), "dynamic");
    // Up and to the right at 65 degrees (as near as whole pixels of drag come) and 10 units a second.
    EXPECT_NEAR(At(830).BallVx(), 10.0f * std::cos(65.0f * 3.14159265f / 180.0f), 0.1f);
    // The cosine of 65 degrees is about 0.423, so the sideways speed must be within 0.1 of 4.23. A
    // launch downward at the same angle would give the same value, so the sign of the vertical
    // speed is checked as well.
    EXPECT_GT(At(830).BallVy(), 0.0f);
    EXPECT_EQ(At(1100).BallBody(), "static");
    EXPECT_FLOAT_EQ(At(1100).BallX(), At(1100).X("BubbleHigh"));
}

TEST_F(ObstacleGarden, FootSwitchFlipsItsGroup) {
    ASSERT_EQ(s_status, 0) << s_log;
    // The wall and the bridges are opposite halves of the group: at 1000 the wall is solid and the
    // bridges are not, at 1040 it is the reverse.
    for (const auto& [frame, wall, bridge] :
         {std::tuple{1000L, true, false}, std::tuple{1040L, false, true}}) {
        EXPECT_EQ(At(frame).Active("Wall/Solid"), wall) << frame;
        EXPECT_EQ(At(frame).Active("Wall/Ghost"), !wall) << frame;
        EXPECT_EQ(At(frame).Active("BridgeWest/Solid"), bridge) << frame;
        EXPECT_EQ(At(frame).Active("BridgeEast/Solid"), bridge) << frame;
        EXPECT_EQ(At(frame).Active("FootSwitch/StateOn"), wall) << frame;
    }
}

TEST_F(ObstacleGarden, SlabBreaksUnderTheKickAndComesBack) {
    ASSERT_EQ(s_status, 0) << s_log;
    EXPECT_TRUE(At(1240).Active("Slab/Slab"));
    EXPECT_FALSE(At(1270).Active("Slab/Slab"));
    EXPECT_TRUE(At(1270).Active("Slab/Shards"));
    // By 1510 the slab is whole again and its shards are hidden, 240 frames after it was seen
    // broken.
    EXPECT_TRUE(At(1510).Active("Slab/Slab"));
    EXPECT_FALSE(At(1510).Active("Slab/Shards"));
}

TEST_F(ObstacleGarden, SandStopsTheFallingBallDeadAndSoDoesTheDune) {
    ASSERT_EQ(s_status, 0) << s_log;
    const long stopped = FirstFrom(1346, 1365, [](const Frame& f) { return f.BallSpeed() < 1.0f; });
    ASSERT_GE(stopped, 0);
    // With the search's limit of 1, this demands a drop from above 8 to below 1 within a single
    // frame, which gradual braking would not give.
    EXPECT_GT(At(stopped - 1).BallSpeed(), 8.0f) << "from full speed";
    EXPECT_LT(At(stopped).BallY(), 0.5f) << "in the sand";
    // Frame 1510 serves as the settled height, so the ball must have stopped on entering the sand
    // and sunk afterwards.
    EXPECT_GT(At(stopped).BallY(), At(1510).BallY()) << "above the pit's bottom, where it settles";
    EXPECT_EQ(At(1750).BallSpeed(), 0.0f);
    EXPECT_NEAR(At(1750).BallY(), 0.95f, 0.02f) << "on the dune's top";
}

TEST_F(ObstacleGarden, SpeedersFlingTheBallUpIntoTheCloudsAndOnToTheStatue) {
    ASSERT_EQ(s_status, 0) << s_log;
    EXPECT_FALSE(At(1510).Active("CloudBank/Clouds"));
    const long flung = FirstFrom(1561, 1590, [](const Frame& f) { return f.BallVy() > 11.0f; });
    ASSERT_GE(flung, 0) << "the updraft";
    // The vertical speed has to jump from below 4 to above 11 between two neighbouring frames,
    // which tells a fling from a steady climb.
    EXPECT_LT(At(flung - 1).BallVy(), 4.0f) << "rolling into it";
    EXPECT_TRUE(At(1620).Active("CloudBank/Clouds"));
    // The aimer sends it at 9 units a second toward its target up and to the right.
    EXPECT_GT(At(1810).BallVx(), 6.5f);
    // At 9 units a second, a sideways speed above 6.5 means a course less than about 44 degrees
    // from the horizontal, and this line makes it an upward one.
    EXPECT_GT(At(1810).BallVy(), 0.0f);
    EXPECT_EQ(At(1900).BallBody(), "kinematic") << "the statue has it";
}
} // namespace
