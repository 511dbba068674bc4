/*
 * Runs the built program on the Playground scene with a scripted drag, then judges the kick from
 * four frames of its JSON dump. Frame 59 shows the ball before the drag, 79 while the drag is
 * held, 90 in flight and 110 where it has got to. The frames are stored by number, so the checks
 * can compare them in whatever order they need.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "Tests/Support/TempFolder.h"

namespace {
using json = nlohmann::json;

// The ball's entry of a dump line.
const json& Ball(const json& line) {
    for (const json& object : line["objects"])
        if (object["path"] == "Player/Ball")
            return object;
    // Static, so the returned reference outlives the call when the line has no such object.
    static const json none;
    return none;
}

float Speed(const json& ball) {
    return std::hypot(ball["body"]["velocity"][0].get<float>(), ball["body"]["velocity"][1].get<float>());
}

// The replay drags from (640, 360) down and to the left to (560, 280) over frames 60 to 64 and
// lifts the finger at frame 80; the real program runs it headless.
TEST(Playground, ScriptedDragAndReleaseKicksTheBallOffTheGroundAwayFromTheDrag) {
    TempFolder folder;
    const std::string dump = (folder / "out.jsonl").string();
    const std::string content = std::string(UNIPEDE_SOURCE_DIR) + "/Content";
    const std::string command = std::string("\"") + UNIPEDE_BINARY + "\" --headless --scene \"" + content +
                                "/scenes/Playground.json\" --input \"" + content +
                                "/replays/playground.txt\" --frames 111 --dump \"" + dump +
                                "\" --dump-frames 59,79,90,110 --data-dir \"" + folder.Path().string() +
                                "\" 2>\"" + (folder / "log.txt").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(folder / "log.txt").rdbuf();

    std::map<long, json> frames;
    std::ifstream in(dump);
    for (std::string text; std::getline(in, text);) {
        json line = json::parse(text);
        frames[line["frame"].get<long>()] = line;
    }
    // Four frame numbers were asked for; the map's operator[] below would silently fill in a
    // missing one as null.
    ASSERT_EQ(frames.size(), 4u);
    for (long frame : {59L, 79L})
        EXPECT_LT(Speed(Ball(frames[frame])), 0.05f) << "at rest before the release, frame " << frame;
    const float rest_height = Ball(frames[79])["position"][1];
    EXPECT_TRUE(frames[79]["inputEnabled"].get<bool>());

    const json& flying = Ball(frames[90]);
    const float vx = flying["body"]["velocity"][0];
    const float vy = flying["body"]["velocity"][1];
    // The drag is (-80, -80), so its opposite is (1, 1) / sqrt(2); the dot product with the
    // velocity is divided by the speed. A velocity of (3, 4) gives 7 / 1.414 / 5 = 0.99. The bound
    // of 0.9 allows about 26 degrees to either side.
    const float away = (vx + vy) / std::sqrt(2.0f) / Speed(flying); // cosine to minus the drag
    EXPECT_GT(Speed(flying), 3.0f);
    EXPECT_GT(away, 0.9f);
    EXPECT_GT(Ball(frames[110])["position"][0].get<float>(),
              Ball(frames[79])["position"][0].get<float>() + 1.0f);
    EXPECT_GT(Ball(frames[110])["position"][1].get<float>(), rest_height + 0.3f);
}
} // namespace
