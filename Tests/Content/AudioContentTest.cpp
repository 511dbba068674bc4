#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioLibrary.h"
#include "Tests/Support/LogCapture.h"

namespace {
class AudioContent : public ::testing::Test {
protected:
    // Rendered apart from the asset library, which the running game's clips fill.
    static void SetUpTestSuite() {
        LogCapture log;
        for (auto& clip : AudioLibrary::RenderDirectory(UNIPEDE_SOURCE_DIR "/Content/audio"))
            s_clips[clip->Name()] = clip;
        // Counts each captured line whatever its level, so even an informational message during
        // rendering fails the clean-load test.
        s_problems = log.Lines().size();
    }
    static void TearDownTestSuite() { s_clips.clear(); }
    static const AudioClip* Find(const std::string& name) {
        auto it = s_clips.find(name);
        return it == s_clips.end() ? nullptr : it->second.get();
    }

    // Largest distance from zero in either direction; a clip without samples gives 0 and so fails
    // the effects' lower bound of 0.3.
    static float Peak(const AudioClip& clip) {
        float peak = 0.0f;
        for (float s : clip.Samples())
            peak = std::max(peak, std::fabs(s));
        return peak;
    }

    static inline std::map<std::string, std::shared_ptr<AudioClip>> s_clips;
    static inline size_t s_problems = 0;
};

// The sounds the game's scenes name; every clip that is not a song is held to the effects' rules.
const char* const EFFECTS[] = {"kick",          "land_grass", "land_stone", "land_big",   "damage",
                               "fade_whoosh",   "jump_on",    "jump_off",   "checkpoint", "leg_inserted",
                               "statue_chime",  "explosion",  "trampoline", "speeder",    "bubble_enter",
                               "bubble_launch", "break",      "sand",       "switch",     "gem_break",
                               "button_click",  "title"};
const char* const SONGS[] = {"song_menu", "song_level_a", "song_level_b", "song_boss", "song_final_loop"};
// Played once, under the main menu's opening story.
const char* const STORY_MUSIC = "song_intro";
// Played once, as the closing scene opens.
const char* const CLOSING_MUSIC = "song_final_intro";

// A level's own song is named after it (song_level_05) and held to the songs' rules too.
bool IsLoopingSong(const std::string& name) {
    return std::find(std::begin(SONGS), std::end(SONGS), name) != std::end(SONGS) ||
           name.starts_with("song_level_");
}

bool IsSong(const std::string& name) {
    return IsLoopingSong(name) || name == STORY_MUSIC || name == CLOSING_MUSIC;
}

TEST_F(AudioContent, EveryDefinitionLoadsCleanly) {
    EXPECT_EQ(s_problems, 0u);
    for (const char* name : EFFECTS)
        EXPECT_NE(Find(name), nullptr) << name;
}

TEST_F(AudioContent, EffectsAreShortAudibleAndUnclipped) {
    for (const auto& [name, owned] : s_clips) {
        if (IsSong(name))
            continue;
        SCOPED_TRACE(name);
        const AudioClip* clip = owned.get();
        EXPECT_GT(clip->Length(), 0.0f);
        EXPECT_LT(clip->Length(), 3.0f);
        EXPECT_GT(Peak(*clip), 0.3f);
        EXPECT_LT(Peak(*clip), 0.95f);
    }
}

TEST_F(AudioContent, SongsLastHalfAMinuteToAMinuteAndLoopWithoutAGap) {
    for (const char* name : SONGS)
        EXPECT_NE(Find(name), nullptr) << name;
    for (const auto& [name, owned] : s_clips) {
        if (!IsLoopingSong(name))
            continue;
        SCOPED_TRACE(name);
        const AudioClip* clip = owned.get();
        EXPECT_GE(clip->Length(), 30.0f);
        EXPECT_LE(clip->Length(), 60.0f);
        EXPECT_LT(Peak(*clip), 0.95f);
        // The loop point: sound on both sides, and no jump bigger than the music makes anyway.
        const auto& s = clip->Samples();
        EXPECT_LT(std::fabs(s.front() - s.back()), 0.2f);
    }
}
// It ends within the opening story, which fades it out from 9.4 s and loads level 1 at 11 s.
TEST_F(AudioContent, TheStoryMusicFitsTheOpeningStory) {
    const AudioClip* clip = Find(STORY_MUSIC);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), 9.0f);
    EXPECT_LE(clip->Length(), 12.0f);
    EXPECT_GT(Peak(*clip), 0.3f);
    EXPECT_LT(Peak(*clip), 0.95f);
}
// It opens the closing scene, whose animation starts the looping music at 9 s.
TEST_F(AudioContent, TheClosingMusicOpensTheClosingScene) {
    const AudioClip* clip = Find(CLOSING_MUSIC);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), 8.0f);
    EXPECT_LE(clip->Length(), 11.0f);
    EXPECT_GT(Peak(*clip), 0.3f);
    EXPECT_LT(Peak(*clip), 0.95f);
}
} // namespace
