#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Tests/Support/TempFolder.h"

namespace {
using nlohmann::json;

// The music source's entry of one dump line: its current clip, volume and whether it plays.
json MusicAudio(const json& line) {
    for (const json& object : line["objects"])
        if (object["path"] == "Music")
            return object["audio"][0];
    return nullptr;
}

// The real binary, 5 s headless: an animation event starts the music at 0.5 s and it fades in
// over 2 × 2 seconds.
TEST(MusicManagerDump, AnAnimationEventStartsTheMusicAndItsVolumeRisesOverTheFadeIn) {
    TempFolder folder;
    const std::string dump = (folder / "out.jsonl").string();
    const std::string command = std::string(UNIPEDE_BINARY) + " --headless --scene " + UNIPEDE_TEST_FIXTURES +
                                "/music/animation_starts_music.json --frames 300 --data-dir " +
                                folder.Path().string() + " --dump " + dump +
                                " --dump-frames 0,60,120,180,240,299 2>" + (folder / "err.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(folder / "err.txt").rdbuf();

    std::ifstream in(dump);
    std::vector<json> audio;
    for (std::string text; std::getline(in, text);)
        audio.push_back(MusicAudio(json::parse(text)));
    ASSERT_EQ(audio.size(), 6u);

    EXPECT_FALSE(audio[0]["playing"].get<bool>()) << "nothing plays before the event";
    for (size_t i = 1; i < audio.size(); ++i) {
        EXPECT_TRUE(audio[i]["playing"].get<bool>()) << "frame " << i * 60;
        EXPECT_EQ(audio[i]["clip"], "song_level_a");
    }
    // 0.5 s into the 4 s fade at frame 60, then a quarter of the volume more every second.
    const float full = 0.8f;
    for (size_t i = 1; i < 5; ++i)
        EXPECT_NEAR(audio[i]["volume"].get<float>(), full * (i - 0.5f) / 4.0f, 0.02f) << "frame " << i * 60;
    EXPECT_FLOAT_EQ(audio[5]["volume"].get<float>(), full);
}
} // namespace
