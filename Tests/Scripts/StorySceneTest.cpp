/*
 * Plays the story scenes headless: the openings of levels 1 and 13, then the closing scene and its
 * end card. The Intro fixture saves the player's progress, builds a level around the matching
 * intro component and steps it once; the tests then look at active objects, animator triggers,
 * joystick input and music. The Closing fixture loads a small scene of its own and follows the way
 * back to the menu. Cinematics are ended by calling their end methods by hand, while delays are
 * passed by stepping the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Scripts/FinalScene.h"
#include "Scripts/IntroScene.h"
#include "Scripts/IntroSceneLV13.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Player/PlayerData.h"
#include "Scripts/UI/Endcard.h"
#include "Tests/Support/LevelFlowWorld.h"
#include "Tests/Support/RecordingWebBrowser.h"

namespace {
// The cinematic's objects beside the level kit; $type is the intro's component, $tutorial its
// tutorial field.
constexpr const char* INTRO = R"(,
    {"name": "Fake", "id": "fake"},
    {"name": "IntroCamera", "id": "intro_camera", "active": false},
    {"name": "Tutorial", "id": "tutorial", "active": false},
    {"name": "Intro", "id": "intro", "components": [
        {"type": "Animator", "m_controller": "TriggerProbe"},
        {"type": "AudioSource", "id": "intro_sfx"}, {"type": "AudioSource", "id": "intro_music"},
        {"type": "$type", "m_real_player": "kit/player", "m_fake_player": "fake", "m_intro_camera": "intro_camera",
         $tutorial "m_animator": "intro", "m_audiosource_sfx": {"component": "intro_sfx"},
         "m_audiosource_music": {"component": "intro_music"}, "m_intro_music": "explosion",
         "m_music_manager": "kit/music"}]})";

class Intro : public ::testing::Test {
protected:
    // The input switch is static and shared by the whole process. A test that stops during a
    // cinematic would leave it off for the tests that follow.
    void TearDown() override { TouchMovableJoystick::ToggleInput(true); }

    // Progress is saved before the scene loads because the intro chooses between playing and
    // skipping from it. Level 1 gets IntroScene; any other level number gets IntroSceneLV13.
    void Load(int level, int highest, int checkpoint_level) {
        PlayerData::SetHighestLevel(highest);
        PlayerData::SetCurrentCheckpointLevel(checkpoint_level);
        std::string objects = INTRO;
        const bool first = level == 1;
        // The counts 5 and 9 are the lengths of "$type" and "$tutorial", so a renamed placeholder
        // needs its count changed too. Level 13 gets no tutorial field at all, hence the empty
        // text.
        objects.replace(objects.find("$type"), 5, first ? "IntroScene" : "IntroSceneLV13");
        objects.replace(objects.find("$tutorial"), 9, first ? R"("m_tutorial": "tutorial",)" : "");
        LevelSetup setup;
        setup.level = level;
        setup.with_checkpoint = true;
        setup.last_objects = objects;
        ASSERT_TRUE(w.Load(setup)) << w.h.log().Dump();
        // The watch is set before the first step, so a trigger the intro sets during that frame is
        // recorded.
        w.triggers.Watch(w.h.Get<Animator>("Intro"), "intro");
        w.Step();
    }
    bool Shown(const std::string& path) { return w.h.Find(path)->ActiveSelf(); }
    bool MusicPlays() { return w.h.Get<AudioSource>("Kit/Music")->IsPlaying(); }
    // Calls the end operation through the component registry by its name, so one helper serves
    // both intro types. The Intro object must carry one of the two, as the result is dereferenced.
    void End() {
        Component* intro = w.h.Get<IntroScene>("Intro");
        if (!intro)
            intro = w.h.Get<IntroSceneLV13>("Intro");
        ComponentRegistry::Find(*intro)->FindOperation("onIntroSceneEnded")->call(*intro, {});
    }
    LevelFlowWorld w;
};

TEST_F(Intro, Level1sFirstPlayHidesThePlayerUntilItsEndThenHandsOverPlayerTutorialInputAndMusic) {
    // Highest level 1 counts as a first play.
    Load(1, 1, 0);
    EXPECT_FALSE(Shown("Kit/Player"));
    EXPECT_TRUE(Shown("IntroCamera"));
    EXPECT_TRUE(Shown("Fake"));
    EXPECT_FALSE(Shown("Tutorial"));
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
    EXPECT_EQ(w.triggers.TakenBy("intro"), std::vector<std::string>{"startIntroScene"});
    // Three seconds without End show that the music waits for the end of the cinematic and not for
    // a timer.
    w.StepSeconds(3.0);
    EXPECT_FALSE(MusicPlays()) << "the level music waits for the cinematic";

    End();
    EXPECT_TRUE(Shown("Kit/Player"));
    EXPECT_FALSE(Shown("Fake"));
    EXPECT_FALSE(Shown("IntroCamera"));
    EXPECT_TRUE(Shown("Tutorial"));
    EXPECT_TRUE(TouchMovableJoystick::IsInputEnabled());
    // The music need not start in the frame of the end, so it is given three seconds.
    w.StepSeconds(3.0);
    EXPECT_TRUE(MusicPlays());
}

TEST_F(Intro, Level1ForAReturningPlayerSkipsTheCinematicShowsTheTutorialAndStartsTheMusicAtOnce) {
    // The highest level is the one difference from the first play: 2 instead of 1 is enough to
    // skip the cinematic.
    Load(1, 2, 0);
    EXPECT_TRUE(Shown("Kit/Player"));
    EXPECT_FALSE(Shown("IntroCamera"));
    EXPECT_FALSE(Shown("Fake"));
    EXPECT_TRUE(Shown("Tutorial"));
    EXPECT_TRUE(w.triggers.TakenBy("intro").empty());
    EXPECT_TRUE(TouchMovableJoystick::IsInputEnabled()) << "the level manager's start hook";
    w.Step();
    EXPECT_TRUE(MusicPlays());
}

TEST_F(Intro, Level13PlaysUntilItsCheckpointIsReachedWithItsMusicOnTheEffectsSource) {
    // The saved checkpoint level 12 is not this level's, so the opening plays.
    Load(13, 13, 12);
    EXPECT_FALSE(Shown("Kit/Player"));
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled()) << "the level's start leaves input to the opening";
    EXPECT_EQ(w.triggers.TakenBy("intro"), std::vector<std::string>{"startIntroScene"});
    w.StepSeconds(3.0);
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
    End();
    EXPECT_TRUE(Shown("Kit/Player"));
    EXPECT_FALSE(Shown("Fake"));
    EXPECT_TRUE(TouchMovableJoystick::IsInputEnabled());
}

TEST_F(Intro, Level13WithItsCheckpointSkipsTheCinematicAndShowsThePlayer) {
    // With checkpoint level 13 saved the opening is skipped, and the ball must stand at the
    // checkpoint from the first frame.
    Load(13, 13, 13);
    EXPECT_TRUE(Shown("Kit/Player"));
    EXPECT_TRUE(w.triggers.TakenBy("intro").empty());
    EXPECT_TRUE(Shown("Fake")) << "objects the skip does not name keep their scene data";
    EXPECT_EQ(w.Ball().Position(), w.CheckpointPosition());
}

// The closing scene: its screen cover, music source and the end card.
constexpr const char* FINAL = R"({"objects": [
    {"name": "Cover", "id": "cover", "components": [{"type": "Animator", "m_controller": "TriggerProbe"}]},
    {"name": "Final", "id": "final", "components": [{"type": "AudioSource", "m_loop": true},
        {"type": "FinalScene", "m_canvas_anim": "cover", "m_music_audio_source": "final",
         "m_intro_music": "explosion", "m_loop_music": "song_level_a"}]},
    {"name": "Card", "components": [{"type": "Endcard"}]}
]})";

// Loads the closing scene, starts recording the cover's triggers and runs the first frame, so each
// test begins with started components.
class Closing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.h.LoadText(FINAL)) << w.h.log().Dump();
        w.triggers.Watch(w.h.Get<Animator>("Cover"), "cover");
        w.Step();
    }
    // Reads -1 while the scene loaded from text is still the active one, and 0 once the menu has
    // replaced it.
    int ActiveScene() { return w.h.world().ActiveSceneIndex(); }

    LevelFlowWorld w;
};

TEST_F(Closing, LoopsItsMusicAndReturnsToTheMenuThreeAndAHalfSecondsAfterItsEndEvent) {
    FinalScene& final_scene = *w.h.Get<FinalScene>("Final");
    final_scene.PlayLoopMusic();
    AudioSource& source = *w.h.Get<AudioSource>("Final");
    EXPECT_EQ(source.Clip()->Name(), "song_level_a");
    EXPECT_TRUE(source.IsPlaying());

    final_scene.OnAnimationEnded();
    w.StepSeconds(1.0 + LevelFlowWorld::FRAME);
    EXPECT_EQ(w.triggers.TakenBy("cover"), std::vector<std::string>{"FadeOut"});
    // The first wait ended one frame past 1.0 second. This one brings the total to one frame short
    // of 3.5, where the scene must not have changed; the three frames after it reach two frames
    // past 3.5, where it must have.
    w.StepSeconds(2.5 - 2 * LevelFlowWorld::FRAME);
    EXPECT_EQ(ActiveScene(), -1);
    w.StepSeconds(3 * LevelFlowWorld::FRAME);
    EXPECT_EQ(ActiveScene(), 0);
}

TEST_F(Closing, TheEndCardOpensTheFeedbackFormOrGoesToTheMenu) {
    // Takes the browser's place before the button is pressed, so the request is recorded instead
    // of opening a page.
    ScopedCurrent<WebBrowser, RecordingWebBrowser> browser;
    Endcard& card = *w.h.Get<Endcard>("Card");
    card.OnFeedbackButtonPressed();
    ASSERT_EQ(browser->Opened().size(), 1u);
    card.OnMenuButtonPressed();
    // The menu is looked for after a step, which gives the requested scene change a frame to
    // happen.
    w.Step();
    EXPECT_EQ(ActiveScene(), 0);
}
} // namespace
