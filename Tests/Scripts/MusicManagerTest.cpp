/*
 * Loads small scenes holding an AudioSource and a MusicManager, steps them in fixed frames and
 * checks when songs start, how loud they are and how they repeat or stop. Settings become scene
 * JSON through MusicObject; Load stores the music setting, loads the scene and attaches a
 * PlayedSounds recorder to the source. Tests then call the manager and compare the recorded starts
 * and the source's volume with times worked out from delay, fade and clip length. The music
 * setting lives in static PlayerData, so it has to be set before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/MusicManager.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"
#include "Tests/Support/ScopedCurrent.h"

namespace {
using nlohmann::json;

constexpr float DT = 1.0f / 60.0f;
constexpr float FULL = 0.8f; // the music source's volume in the scene data
// Two and a half frames, about 0.042 s: waits and fades end on whole frames, so measured times can
// be a little late.
constexpr double SLACK = 2.5 * DT;

// Calls the manager from its own creation hook, which runs first: it comes earlier in the file.
class EarlyMusicCaller : public Component {
    DECLARE_COMPONENT(EarlyMusicCaller);

public:
    void OnCreate() override { m_music_manager->CancelDelay(); }

private:
    Ref<MusicManager> m_music_manager;
};
// The names given here are the type and field keys that the EarlyCancelDelay scene uses.
REGISTER_COMPONENT(EarlyMusicCaller) {
    r.Field("m_music_manager", &EarlyMusicCaller::m_music_manager);
}

// The defaults describe a looping song with no start delay, fade-in or gap. Tests override single
// values with designated initializers, which must follow the order of declaration here.
struct Settings {
    const char* music = "song_level_a";
    const char* music_2 = "song_level_b"; // null: none
    bool is_loop = true;
    float delay = 0.0f;
    float fade_in = 0.0f;
    float fade_off = 1.0f;
    float gap = 0.0f;
};

// The manager needs an AudioSource on its own object, so both go into one components array. The id
// "music" is what EarlyMusicCaller's reference points to.
json MusicObject(const Settings& s) {
    json source = {{"type", "AudioSource"}, {"m_volume", FULL}, {"m_loop", true}};
    json manager = {{"type", "MusicManager"},          {"m_music", s.music},
                    {"m_is_loop", s.is_loop},          {"m_delay_to_start", s.delay},
                    {"m_fade_in_duration", s.fade_in}, {"m_fade_off_duration", s.fade_off},
                    {"m_delay_between_loops", s.gap}};
    // Without a second song the key is left out altogether, not written as null.
    if (s.music_2)
        manager["m_music_2"] = s.music_2;
    return {{"name", "Music"}, {"id", "music"}, {"components", json::array({source, manager})}};
}

std::string SceneText(json objects) {
    return json{{"objects", std::move(objects)}}.dump();
}

float ClipLength(const char* name) {
    return AssetLibrary::Find<AudioClip>(name)->Length();
}

class MusicManagerTest : public ::testing::Test {
protected:
    void Load(const Settings& s, bool music_on = true) {
        LoadObjects(json::array({MusicObject(s)}), music_on);
    }

    // The setting is stored before the load because the manager already applies it then: with
    // music off the volume is 0 before any frame runs. The pointers belong to the loaded scene and
    // hold only while the Music object lives.
    void LoadObjects(json objects, bool music_on) {
        PlayerData::SetIsMusicEnabled(music_on);
        ASSERT_TRUE(h.LoadText(SceneText(std::move(objects)))) << testing::PrintToString(h.Errors());
        manager = h.Get<MusicManager>("Music");
        source = h.Get<AudioSource>("Music");
        played = std::make_unique<PlayedSounds>(*source);
    }

    // Steps frames until done() holds and returns the scaled seconds that took (infinity past limit).
    template <typename F>
    double SecondsUntil(F done, double limit = 10.0) {
        // Returns 0 if done() already holds. Past the limit the infinity makes a caller's
        // EXPECT_NEAR fail instead of letting the loop run forever.
        const double start = Time::TimeSinceStartPrecise();
        while (!done()) {
            if (Time::TimeSinceStartPrecise() - start > limit)
                return std::numeric_limits<double>::infinity();
            h.Step(1, DT);
        }
        return Time::TimeSinceStartPrecise() - start;
    }
    double SecondsUntilFullVolume() {
        // The playing check is needed because an idle source can already stand at full volume
        // before its song starts. The exact comparison requires a fade to land on the source's
        // volume, not just near it.
        return SecondsUntil([&] { return source->IsPlaying() && source->Volume() == FULL; });
    }
    std::string ClipName() const { return source->Clip() ? source->Clip()->Name() : ""; }

    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    Harness h;
    MusicManager* manager = nullptr;
    AudioSource* source = nullptr;
    // Created only in LoadObjects because it needs the source. As the last member it is destroyed
    // first, while the harness still exists.
    std::unique_ptr<PlayedSounds> played;
};

// A fade parameter d, and the d × d seconds the fade takes.
struct FadeCase {
    const char* name;
    float d;
    // The square of d: 0.5 gives 0.25 s and 2 gives 4 s.
    double seconds;
};

class MusicFade : public MusicManagerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(MusicFade, FadeInStartsSilentAndReachesTheSourceVolumeAfterDTimesD) {
    const FadeCase c = GetParam();
    Load({.fade_in = c.d});
    manager->StartMusic();
    if (c.d > 0.0f) {
        // Stops halfway to check the level; the half already spent is added back to the measured
        // rest below. For d = 2 that is 2 s here plus about 2 s more.
        h.StepSeconds(c.seconds / 2, DT);
        EXPECT_NEAR(source->Volume(), FULL / 2, 0.03f) << "the fade rises linearly";
    }
    // The zero-second start wait still lasts one frame.
    EXPECT_NEAR(SecondsUntilFullVolume() + (c.d > 0.0f ? c.seconds / 2 : 0.0),
                std::max(c.seconds, double(DT)), SLACK);
    ASSERT_EQ(played->Joined(), "song_level_a");
    EXPECT_FLOAT_EQ(played->Entries()[0].volume, c.d > 0.0f ? 0.0f : FULL);
}

TEST_P(MusicFade, FadeOffEndsInSilenceAndStopsTheSourceAfterDTimesD) {
    const FadeCase c = GetParam();
    Load({.fade_off = c.d});
    manager->StartMusic();
    // Lets the one-frame start wait pass, so that the fade-off begins from a playing song at full
    // volume.
    h.Step(2, DT);
    ASSERT_TRUE(source->IsPlaying());
    ASSERT_EQ(source->Volume(), FULL);
    manager->StopMusic();
    if (c.d > 0.0f) {
        h.StepSeconds(c.seconds / 2, DT);
        EXPECT_NEAR(source->Volume(), FULL / 2, 0.03f) << "the fade falls linearly";
        EXPECT_TRUE(source->IsPlaying());
    }
    // With d = 0 the source has to stop at once or within the slack, so the expected rest is 0.
    const double rest = SecondsUntil([&] { return !source->IsPlaying(); });
    EXPECT_NEAR(rest + (c.d > 0.0f ? c.seconds / 2 : 0.0), c.seconds, SLACK);
    EXPECT_EQ(source->Volume(), c.d > 0.0f ? 0.0f : FULL) << "stopping without a fade leaves the volume";
}

// The cases 0.5 and 2 tell d × d from plain d, which the case 1 cannot do.
INSTANTIATE_TEST_SUITE_P(Parameters, MusicFade,
                         ::testing::Values(FadeCase{"AtOnce", 0.0f, 0.0},
                                           FadeCase{"QuarterSecond", 0.5f, 0.25},
                                           FadeCase{"OneSecond", 1.0f, 1.0},
                                           FadeCase{"FourSeconds", 2.0f, 4.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MusicManagerTest, MusicOffAtLoadPlaysTheSongSilentlyUntilSwitchedOn) {
    Load({.fade_in = 1.0f}, false);
    EXPECT_EQ(source->Volume(), 0.0f);
    manager->StartMusic();
    // Twice the length of the 1 s fade-in, so the silence below comes from the setting and not
    // from an unfinished fade.
    h.StepSeconds(2.0, DT);
    EXPECT_EQ(played->Joined(), "song_level_a");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.0f);

    PlayerData::SetIsMusicEnabled(true);
    EXPECT_EQ(source->Volume(), FULL) << "at once, not with a fade";
}

TEST_F(MusicManagerTest, SwitchingMusicOffMidSongSilencesItAtOnceWhileItPlaysOn) {
    Load({});
    manager->StartMusic();
    h.Step(10, DT);
    ASSERT_EQ(source->Volume(), FULL);

    PlayerData::SetIsMusicEnabled(false);
    EXPECT_EQ(source->Volume(), 0.0f);
    const float time = source->Time();
    h.StepSeconds(1.0, DT);
    EXPECT_TRUE(source->IsPlaying());
    // The position moves on by about a second while muted, so switching music on again resumes
    // mid-song.
    EXPECT_GT(source->Time(), time + 0.9f);
    EXPECT_EQ(source->Volume(), 0.0f);

    PlayerData::SetIsMusicEnabled(true);
    EXPECT_EQ(source->Volume(), FULL);
    EXPECT_EQ(played->Count(), 1u) << "the song was not restarted";
}

TEST_F(MusicManagerTest, StopMusicWithMusicOffStopsAtOnceWithoutAFade) {
    // This fade would last 4 s, but with music off there is nothing to hear fading, and the checks
    // directly after StopMusic expect the source stopped.
    Load({.fade_off = 2.0f}, false);
    manager->StartMusic();
    h.Step(5, DT);
    ASSERT_TRUE(source->IsPlaying());
    manager->StopMusic();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(MusicManagerTest, StopDuringTheDelayStartsNoSongAndFadesTheSilentSourceOff) {
    Load({.delay = 2.0f});
    manager->StartMusic();
    h.StepSeconds(1.0, DT);
    manager->StopMusic();
    h.StepSeconds(1.2, DT);
    EXPECT_EQ(source->Volume(), 0.0f);
    // By now 5.2 s have passed since StartMusic, well beyond the 2 s delay, so a start that was
    // still pending would have been recorded.
    h.StepSeconds(3.0, DT);
    EXPECT_EQ(played->Count(), 0u);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MusicManagerTest, StopWithNothingStartedIsHarmlessAndStillFadesOff) {
    Load({});
    manager->StopMusic();
    h.StepSeconds(0.5, DT);
    // The default fade-off lasts 1 s, so after 0.5 s the volume is half, 0.4, though no song was
    // ever started.
    EXPECT_NEAR(source->Volume(), FULL / 2, 0.03f);
    h.StepSeconds(0.6, DT);
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_EQ(played->Count(), 0u);
    EXPECT_EQ(h.log().Count(LogLevel::Warning) + h.log().Count(LogLevel::Error), 0) << h.log().Dump();
}

// How a song repeats: by the source's own loop, as one-shots with a gap, or not at all.
struct RepeatCase {
    const char* name;
    bool is_loop;
    float gap;
    // The expected record of starts in order; a star marks a one-shot.
    const char* played;
    bool still_playing;
};

class MusicRepeat : public MusicManagerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(MusicRepeat, OverTwoPeriodsAndAHalfClip) {
    const RepeatCase c = GetParam();
    const char* song = "checkpoint";
    Load({.music = song, .is_loop = c.is_loop, .gap = c.gap});
    manager->StartMusic();
    // With a 0.5 s gap, starts fall at 0, L + 0.5 and 2L + 1 for a clip of length L. This time
    // ends half a clip into the third, so the gap case shows three starts and is still sounding.
    h.StepSeconds(2.0 * (ClipLength(song) + 0.5) + ClipLength(song) / 2, DT);
    EXPECT_EQ(played->Joined(), c.played);
    EXPECT_EQ(source->IsPlaying(), c.still_playing);
    EXPECT_EQ(ClipName(), c.gap == 0.0f && c.is_loop ? song : "") << "one-shots leave the current clip alone";
}

// "Once" keeps the gap of 0.5 to show that a gap alone causes no repetition when looping is off.
INSTANTIATE_TEST_SUITE_P(Modes, MusicRepeat,
                         ::testing::Values(RepeatCase{"BySource", true, 0.0f, "checkpoint", true},
                                           RepeatCase{"WithGaps", true, 0.5f,
                                                      "checkpoint* checkpoint* checkpoint*", true},
                                           RepeatCase{"Once", false, 0.5f, "checkpoint*", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MusicManagerTest, GapRepetitionsStartWithTheFadeInFollowLengthPlusGapAndStopEndsThem) {
    const char* song = "song_level_a";
    const double period = ClipLength(song) + 0.5;
    Load({.music = song, .fade_in = 1.0f, .gap = 0.5f});
    manager->StartMusic();
    h.Step(1, DT);
    ASSERT_EQ(played->Joined(), "song_level_a*");
    EXPECT_EQ(played->Entries()[0].volume, 0.0f) << "the first repetition starts with the fade-in";

    // Each repetition may come up to a frame late. Two of them add at most about 0.033 s, which
    // the extra 0.1 s covers, so the third start is included.
    h.StepSeconds(2 * period + 0.1, DT);
    ASSERT_EQ(played->Count(), 3u);
    for (size_t i = 1; i < played->Count(); ++i) {
        const double since = played->Entries()[i].time - played->Entries()[i - 1].time;
        // A repetition may not come early and may be at most one frame late; the 1e-4 only absorbs
        // rounding.
        EXPECT_GE(since, period - 1e-4);
        EXPECT_LE(since, period + DT + 1e-4);
    }

    manager->StopMusic();
    h.StepSeconds(0.5, DT);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Volume(), FULL / 2, 0.03f) << "the sounding repetition fades off";
    h.StepSeconds(0.6, DT);
    EXPECT_FALSE(source->IsPlaying());
    // Two more periods pass, enough to reveal a repetition that StopMusic had left scheduled.
    h.StepSeconds(2 * period, DT);
    EXPECT_EQ(played->Count(), 3u);
}

TEST_F(MusicManagerTest, SecondSongAfterAFadeOffWaitsTheDelayAndFadesInOverAQuarterSecondFromThenOn) {
    Load({.delay = 0.5f});
    manager->StartMusic();
    h.StepSeconds(1.0, DT);
    manager->StopMusic();
    // Outlasts the 1 s fade-off, so the source is idle when the second song is requested.
    h.StepSeconds(1.2, DT);
    ASSERT_FALSE(source->IsPlaying());

    manager->StartSecondSong(0.5f);
    // The 0.5 s delay plus a fade of 0.5 × 0.5 = 0.25 s makes 0.75 s.
    EXPECT_NEAR(SecondsUntilFullVolume(), 0.5 + 0.25, SLACK);
    EXPECT_EQ(played->Joined(), "song_level_a song_level_b");
    EXPECT_EQ(ClipName(), "song_level_b");

    // The new fade-in parameter stays for later starts of the first song.
    manager->StopMusic();
    h.StepSeconds(1.2, DT);
    manager->StartMusic();
    // The scene's own fade-in is 0, so a start that had gone back to it would take only about 0.5
    // s.
    EXPECT_NEAR(SecondsUntilFullVolume(), 0.5 + 0.25, SLACK);
    EXPECT_EQ(played->Joined(), "song_level_a song_level_b song_level_a");
}

TEST_F(MusicManagerTest, SecondSongLeavesTheFirstSoundingUntilItReplacesIt) {
    Load({.delay = 1.0f});
    manager->StartMusic();
    h.StepSeconds(1.5, DT);
    ASSERT_EQ(source->Volume(), FULL);

    manager->StartSecondSong(0.5f);
    // Still inside the 1 s delay of the second song. A 1 s fade-off running since the call would
    // have brought the volume down to about 0.16 by now.
    h.StepSeconds(0.8, DT);
    EXPECT_EQ(ClipName(), "song_level_a");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), FULL) << "the fade-off was halted";
    // At 1.1 s the delay is over and the second clip has taken the source.
    h.StepSeconds(0.3, DT);
    EXPECT_EQ(ClipName(), "song_level_b");
}

TEST_F(MusicManagerTest, SecondSongWithoutASecondClipRepeatsNothing) {
    Load({.music_2 = nullptr, .gap = 0.5f});
    manager->StartMusic();
    h.Step(1, DT);
    manager->StartSecondSong(0.5f);
    // Two periods of the first song: its next repetition would fall at one period, so a single
    // recorded start shows that the request ended the repeating even with no clip to follow.
    h.StepSeconds(2 * (ClipLength("song_level_a") + 0.5), DT);
    EXPECT_EQ(played->Joined(), "song_level_a*");
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << h.log().Dump();
}

TEST_F(MusicManagerTest, CancelDelayStartsTheSongNowAndLaterStartsHaveNoDelay) {
    Load({.delay = 3.0f, .fade_in = 1.0f});
    manager->StartMusic();
    h.StepSeconds(0.5, DT);
    manager->CancelDelay();
    h.Step(1, DT);
    EXPECT_EQ(played->Joined(), "song_level_a");
    // The frame stepped above already belongs to the 1 s fade-in, so it is added to the measured
    // time.
    EXPECT_NEAR(SecondsUntilFullVolume() + DT, 1.0, SLACK);

    manager->StopMusic();
    h.StepSeconds(1.2, DT);
    manager->StartMusic();
    h.Step(1, DT);
    EXPECT_EQ(played->Joined(), "song_level_a song_level_a");
    // Carries the time well past 3 s after the first StartMusic, the moment at which the cancelled
    // start was due.
    h.StepSeconds(3.0, DT);
    EXPECT_EQ(played->Count(), 2u) << "the cancelled start never comes";
}

// CancelDelay from an earlier component's creation hook, before the manager's own.
class EarlyCancelDelay : public MusicManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EarlyCancelDelay, FadesInToTheSourceVolumeFromTheSceneData) {
    const bool music_on = GetParam();
    json caller = {{"name", "Intro"},
                   {"components",
                    json::array({{{"type", "EarlyMusicCaller"},
                                  {"m_music_manager", {{"object", "music"}, {"type", "MusicManager"}}}}})}};
    // The caller stands before the Music object, so its creation hook runs first. StartMusic is
    // not called in this test: CancelDelay alone has to start the song.
    LoadObjects(json::array({caller, MusicObject({.delay = 3.0f, .fade_in = 1.0f})}), music_on);
    // Longer than the 1 s fade-in but shorter than the 3 s delay, so full volume here means that
    // the delay was skipped.
    h.StepSeconds(1.5, DT);
    EXPECT_EQ(played->Joined(), "song_level_a");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), music_on ? FULL : 0.0f);
}

// With music off the song must play as well, only silently.
INSTANTIATE_TEST_SUITE_P(MusicSetting, EarlyCancelDelay, ::testing::Values(true, false),
                         [](const auto& p) { return std::string(p.param ? "MusicOn" : "MusicOff"); });

TEST_F(MusicManagerTest, TheMusicSettingIsHeardFromCreationUntilDestruction) {
    PlayerData::SetIsMusicEnabled(true);
    // The event is static and may already have listeners, so the test compares with this count and
    // not with zero.
    const size_t before = PlayerData::MusicIsEnabledChangedEvend.ListenerCount();
    Load({});
    EXPECT_EQ(PlayerData::MusicIsEnabledChangedEvend.ListenerCount(), before + 1);
    // The recorder was attached to the source that is destroyed next, so it has to go first.
    played.reset();
    h.world().Destroy(h.Find("Music"));
    // The frame lets the destruction take effect before the listeners are counted again.
    h.Step(1, DT);
    EXPECT_EQ(PlayerData::MusicIsEnabledChangedEvend.ListenerCount(), before);
    // Raises the event once more with the manager gone; a listener left behind would be called on
    // a destroyed object.
    PlayerData::SetIsMusicEnabled(false);
}

TEST_F(MusicManagerTest, AManagerWithoutAnAudioSourceOnItsObjectIsRefused) {
    json manager_only = {{"name", "Music"},
                         {"components", json::array({{{"type", "MusicManager"}, {"m_music", "song_menu"}}})}};
    // The load as a whole fails, with exactly one error that names both the object and the
    // component, so a broken scene can be traced to its entry.
    EXPECT_FALSE(h.LoadText(SceneText(json::array({manager_only}))));
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Music: MusicManager: needs an AudioSource on the same object"),
              std::string::npos)
        << h.Errors()[0];
}
} // namespace
