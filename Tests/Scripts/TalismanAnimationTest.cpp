/*
 * Runs the talisman animation in a headless world built from generated scene text, and checks
 * which gems show, how a gem breaks, how the clock hand turns and when the moon and red eyes
 * respond. A test describes its scene in a TalismanSetup; Load builds it, attaches the recorders,
 * switches the talisman on and runs one frame. Step then advances time and collects the moon's
 * triggers after each frame. Sounds are recorded per source: the breaking gem uses the first, the
 * clock, moon and eyes the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/AnimatorControllerLibrary.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/Time.h"
#include "Scripts/TalismanAnimation.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"
#include "Tests/Support/TriggerLog.h"

namespace {
using Strings = std::vector<std::string>;
// A power of two, so frame times add up without rounding and 64 frames make exactly one second.
constexpr float FRAME = 1.0f / 64.0f;

// Tests name only the members they change; designated initializers must keep the order in which
// the members stand here.
struct TalismanSetup {
    // Text, because it is pasted into the scene as it is; this lets a case use a level such as
    // 2.5.
    std::string level = "1";
    int gems = 13;
    float clock_start = 0.0f;
    float clock_target = 90.0f;
    bool left_eye = false;
    bool right_eye = false;
    bool gems_animated = true;
};

std::string Gems(const TalismanSetup& s) {
    std::string gems;
    for (int k = 0; k < s.gems; ++k) {
        const std::string animator =
            s.gems_animated ? R"(, "components": [{"type": "Animator", "m_controller": "TriggerProbe"}])"
                            : "";
        // Gems alternate between inactive and active, starting with Gem1 inactive, so the script
        // has to switch some on and some off. On level 5 it must hide Gem2, which starts active,
        // and show Gem5, which starts inactive.
        gems += (k ? "," : "") + std::string(R"({"name": "Gem)") + std::to_string(k + 1) +
                R"(", "id": "gem)" + std::to_string(k + 1) + R"(", "active": )" + (k % 2 ? "true" : "false") +
                animator + "}";
    }
    return gems;
}

// Builds the reference list in gem order: a count of 3 gives ["gem1", "gem2", "gem3"] and 0 gives
// []. The ids must match those written by Gems.
std::string GemIds(int count) {
    std::string ids;
    for (int k = 0; k < count; ++k)
        ids += (k ? ", " : "") + std::string(R"("gem)") + std::to_string(k + 1) + "\"";
    return "[" + ids + "]";
}

// The talisman starts inactive, so Load can attach its recorders before the script starts. Both
// audio sources sit on one object, so each has its own id and is referenced as a component. Load
// tells them apart by their order here.
std::string TalismanScene(const TalismanSetup& s) {
    return R"({"objects": [{"name": "Talisman", "active": false, "components": [
        {"type": "AudioSource", "id": "gem_source"}, {"type": "AudioSource", "id": "source2"},
        {"type": "TalismanAnimation", "m_sun_clock_transfom": "hand", "m_gems": )" +
           GemIds(s.gems) + R"(, "m_level": )" + s.level + R"(,
         "m_sun_clock_target_rotation": )" +
           std::to_string(s.clock_target) + R"(, "m_sun_clock_sfx": "switch", "m_gem_sfx": "gem_break",
         "m_moon_sfx": "statue_chime", "m_eye_sfx": "checkpoint",
         "m_audio_source": {"component": "gem_source"}, "m_audio_source2": {"component": "source2"},
         "m_moon_animator": "moon", "m_left_eye_red_vfx": "left_eye", "m_right_eye_red_vfx": "right_eye",
         "m_show_left_eye": )" +
           (s.left_eye ? "true" : "false") + R"(, "m_show_right_eye": )" + (s.right_eye ? "true" : "false") +
           R"(}],
      "children": [
        {"name": "Hand", "id": "hand", "rotation": )" +
           std::to_string(s.clock_start) + R"(},
        {"name": "Moon", "id": "moon", "components": [{"type": "Animator", "m_controller": "TriggerProbe"}]},
        {"name": "LeftEye", "id": "left_eye", "active": false},
        {"name": "RightEye", "id": "right_eye", "active": false},
        {"name": "Gems", "children": [)" +
           Gems(s) + "]}]}]}";
}

class Talisman : public ::testing::Test {
protected:
    void Load(const TalismanSetup& setup) {
        // Loaded before the scene, whose animators name the TriggerProbe controller.
        AnimatorControllerLibrary::LoadDirectory(std::string(UNIPEDE_TEST_FIXTURES) + "/animations");
        ASSERT_TRUE(h.LoadText(TalismanScene(setup))) << h.log().Dump();
        talisman = h.Get<TalismanAnimation>("Talisman");
        std::vector<AudioSource*> sources;
        h.Find("Talisman")->GetComponents(sources);
        // Index 0 is gem_source and index 1 is source2, the order in which the scene lists them.
        gem_sound = std::make_unique<PlayedSounds>(*sources[0]);
        sound2 = std::make_unique<PlayedSounds>(*sources[1]);
        triggers.Watch(h.Get<Animator>("Talisman/Moon"), "moon");
        // The statue switches it on; its start hook runs before the next ticks.
        h.Find("Talisman")->SetActive(true);
        Step();
    }
    // Polls after each single frame, so triggers are collected in the order of the frames that set
    // them.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            h.Step(1, FRAME);
            triggers.Poll();
        }
    }
    GameObject& Gem(int number) { return *h.Find("Talisman/Gems/Gem" + std::to_string(number)); }
    float HandAngle() { return h.Find("Talisman/Hand")->GetRotation().ZAngle(); }

    Harness h;
    TalismanAnimation* talisman = nullptr;
    std::unique_ptr<PlayedSounds> gem_sound;
    std::unique_ptr<PlayedSounds> sound2;
    TriggerLog triggers;
};

struct GemCase {
    const char* name;
    const char* level;
    int gems;
    int first_shown; // gems numbered from this one up are shown
    int current;     // 0: none
};

class TalismanGems : public Talisman, public ::testing::WithParamInterface<GemCase> {};

// On level 5 of 13, gems 1 to 4 are hidden, 5 to 13 are shown and gem 5 breaks. Without a current
// gem, DestroyGem logs one warning and plays nothing.
TEST_P(TalismanGems, HidesTheGemsOfPassedLevelsAndBreaksThisLevelsGem) {
    const GemCase& c = GetParam();
    Load({.level = c.level, .gems = c.gems});
    for (int j = 1; j <= c.gems; ++j)
        EXPECT_EQ(Gem(j).ActiveSelf(), j >= c.first_shown) << "gem " << j;

    talisman->DestroyGem();
    // The animator changes state on its update, so a frame must pass before its state is read.
    Step();
    if (c.current) {
        EXPECT_EQ(Gem(c.current).GetComponent<Animator>()->CurrentState(), "Destroy");
        EXPECT_EQ(gem_sound->Joined(), "gem_break*");
        EXPECT_EQ(h.log().Count(LogLevel::Warning), 0);
    } else {
        EXPECT_EQ(h.log().Texts(LogLevel::Warning), Strings{"There is no current gem"});
        EXPECT_EQ(gem_sound->Count(), 0u);
    }
}

// Level 14 lies past all 13 gems, so none is shown. With level 2.5, gems 1 and 2 fall below it and
// are hidden and gem 3 is shown, but no gem number equals 2.5, so there is no current gem.
INSTANTIATE_TEST_SUITE_P(TalismanAnimation, TalismanGems,
                         ::testing::Values(GemCase{"FirstLevelShowsAll", "1", 13, 1, 1},
                                           GemCase{"FifthLevel", "5", 13, 5, 5},
                                           GemCase{"LevelPastTheLastGem", "14", 13, 14, 0},
                                           GemCase{"LevelThatIsNoWholeNumber", "2.5", 3, 3, 0}),
                         [](const ::testing::TestParamInfo<GemCase>& param) {
                             // Becomes part of the test's name, so case names must be unique and
                             // free of spaces and punctuation.
                             return std::string(param.param.name);
                         });

// Gem 2 is the current gem but has no Animator. This differs from having no current gem: there is
// no sound, but no warning either.
TEST_F(Talisman, GemWithoutAnimationControllerIsLeftSilent) {
    Load({.level = "2", .gems = 3, .gems_animated = false});
    talisman->DestroyGem();
    Step();
    EXPECT_EQ(gem_sound->Count(), 0u);
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 0);
}

TEST_F(Talisman, ClockTurnsOverThePlainAnglesAndEndsOnTheTarget) {
    Load({.level = "3", .clock_start = 300.0f, .clock_target = 30.0f});
    talisman->MoveSunClock();
    EXPECT_EQ(sound2->Joined(), "switch*");
    std::vector<float> angles;
    // 64 frames are one second, which leaves time after the turn to show that the hand stays on
    // the target.
    for (int i = 0; i < 64; ++i) {
        Step();
        angles.push_back(HandAngle());
    }
    // Down from 300 through 165 (not up across 0): the plain values, about 0.83 s.
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_LE(angles[i], angles[i - 1] + 1e-3f) << i;
    // Index 26 is the 27th frame: 300 - 270 * 1.2 * 27 / 64 is about 163.3 degrees. One frame
    // turns the hand by about 5 degrees, so the tolerance of 3 notices a turn that is a whole
    // frame early or late.
    EXPECT_NEAR(angles[26], 300.0f - 270.0f * 1.2f * 27 * FRAME, 3.0f);
    EXPECT_NEAR(HandAngle(), 30.0f, 1e-3f);
    EXPECT_EQ(triggers.Taken(), Strings{});
}

TEST_F(Talisman, OnLevelElevenTheMoonOpensItsEyesAfterTheClockThenTheRedEyesLight) {
    Load({.level = "11", .left_eye = true, .right_eye = true});
    talisman->MoveSunClock();
    // 40 frames are 0.625 s, when the hand is still turning; the 20 below bring it to about 0.94
    // s, past the end of the turn at about 0.83 s.
    Step(40);
    EXPECT_EQ(triggers.Taken(), Strings{});
    EXPECT_FALSE(h.Find("Talisman/LeftEye")->ActiveSelf());
    Step(20);
    EXPECT_EQ(triggers.Taken(), Strings{"moon.eyes"});
    EXPECT_TRUE(h.Find("Talisman/LeftEye")->ActiveSelf());
    EXPECT_TRUE(h.Find("Talisman/RightEye")->ActiveSelf());
    EXPECT_EQ(sound2->Joined(), "switch* statue_chime* checkpoint* checkpoint*");
    const auto& e = sound2->Entries();
    // Entry 0 is the switch, 1 the chime, 2 and 3 the eyes. Equal times for 1 and 3 cover the
    // entry between them.
    EXPECT_EQ(e[1].time, e[3].time) << "the moon and both eyes at once";
}

// Only the right flag is set, so one checkpoint sound follows the switch. The moon gets no trigger
// on level 4.
TEST_F(Talisman, EyesLightOnlyAsTheirFlagsSay) {
    Load({.level = "4", .right_eye = true});
    talisman->MoveSunClock();
    Step(60);
    EXPECT_FALSE(h.Find("Talisman/LeftEye")->ActiveSelf());
    EXPECT_TRUE(h.Find("Talisman/RightEye")->ActiveSelf());
    EXPECT_EQ(sound2->Joined(), "switch* checkpoint*");
    EXPECT_EQ(triggers.Taken(), Strings{});
}

TEST_F(Talisman, OnLevelTwelveTheMoonGlowsTwoSecondsInAndTheClockStandsStill) {
    Load({.level = "12", .clock_start = 45.0f});
    talisman->MoveSunClock();
    // Stops two frames short of two seconds, at 126 frames, to show that the glow has not come
    // early; the Step(2) below reaches 128. The harness is stepped directly here, so the triggers
    // are polled by hand.
    h.StepSeconds(2.0 - 2 * FRAME, FRAME);
    triggers.Poll();
    EXPECT_EQ(triggers.Taken(), Strings{});
    Step(2);
    EXPECT_EQ(triggers.Taken(), Strings{"moon.glow"});
    EXPECT_EQ(sound2->Joined(), "statue_chime*");
    // The target is 90, so a hand still at 45, with no switch sound recorded, shows that the clock
    // never started.
    EXPECT_NEAR(HandAngle(), 45.0f, 1e-3f);
    EXPECT_FALSE(h.Find("Talisman/LeftEye")->ActiveSelf());
}

TEST_F(Talisman, PlaySFXPlaysOnTheSecondSource) {
    Load({.level = "2", .gems = 3});
    talisman->PlaySFX(AssetLibrary::Find<AudioClip>("kick"));
    EXPECT_EQ(sound2->Joined(), "kick*");
    EXPECT_EQ(gem_sound->Count(), 0u);
}
} // namespace
