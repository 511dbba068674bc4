/*
 * Plays the main menu and checks what a player sees, where a press leads and what is saved. A test
 * may write progress to the store, then calls Open, steps the clock past the intro and acts
 * through MenuManager's methods or scripted touches. Scene changes are requested in one frame and
 * carried out in a later one, so the active scene is read after stepping. MenuSounds opens the
 * menu in its set-up and watches the audio sources instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdio>

#include "BuildSettings.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/Button.h"
#include "Platform/Render/Image.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Menu/LevelButton.h"
#include "Scripts/Menu/MenuManager.h"
#include "Scripts/Menu/MenuMusic.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Pixels.h"
#include "Tests/Support/PlayedSounds.h"
#include "Tests/Support/RecordingWebBrowser.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/ScopedLocalization.h"

namespace {
// Binary fractions of a second, so the menu's waits land on frames.
constexpr float FRAME = 1.0f / 64.0f;
constexpr int MAIN_MENU = 0;

// The game's main menu, scene 0, on a fresh store unless a test writes one first.
class MainMenu : public ::testing::Test {
protected:
    // Loads the scene again on every call and fetches the manager anew, since the pointer from an
    // earlier scene no longer holds. Tests write their progress first, so that the menu starts
    // with it.
    void Open() {
        ASSERT_TRUE(h.world().LoadSceneNow(MAIN_MENU)) << h.log().Dump();
        m_manager = Scene::FindFirstObjectByType<MenuManager>();
    }
    // Runs until the scaled clock reads seconds since the first frame.
    void StepTo(double seconds) { h.StepSeconds(seconds - Time::TimeSinceStartPrecise(), FRAME); }
    // False as soon as a parent is hidden, so MenuButtons/Continue counts as hidden while the
    // level selector is open. The path must exist, as Find's result is not checked.
    bool Shown(const std::string& path) { return h.Find("Canvas/" + path)->ActiveInHierarchy(); }
    MenuManager& Manager() { return *m_manager; }
    // A click only asks for a load, which the next frame carries out.
    int SceneAfterAFrame() {
        h.Step(1, FRAME);
        return h.world().ActiveSceneIndex();
    }
    // A finger down and up at a screen point over the next two frames.
    void Tap(int x, int y) {
        // Input is a script keyed by frame number: with FrameCount at 128, Tap(640, 360) writes
        // "129 touch began 640 360" and "130 touch ended 640 360", and the two steps below play
        // both lines.
        const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
        ASSERT_TRUE(h.SetInput(std::to_string(Time::FrameCount() + 1) + " touch began" + at +
                               std::to_string(Time::FrameCount() + 2) + " touch ended" + at));
        h.Step(2, FRAME);
    }

    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    Harness h;
    ScopedLocalization localization{SystemLanguage::English};

private:
    MenuManager* m_manager = nullptr;
};

TEST_F(MainMenu, ANewPlayerSeesOnlyTheStartButtonOnceTheIntroEnds) {
    Open();
    StepTo(0.5);
    EXPECT_FALSE(Shown("MenuButtons/LanguageSelector")) << "hidden by the start hook";
    EXPECT_FALSE(Shown("MenuButtons/DeleteData"));
    // By 1.5 seconds the clip has shown the language and delete buttons, yet Play is still hidden,
    // which is why one more frame is stepped before the next checks.
    StepTo(1.5);
    EXPECT_TRUE(Shown("MenuButtons/LanguageSelector")) << "the \"MenuIn\" clip shows them";
    EXPECT_TRUE(Shown("MenuButtons/DeleteData"));
    EXPECT_FALSE(Shown("MenuButtons/Play"));
    h.Step(1, FRAME);
    EXPECT_TRUE(Shown("MenuButtons/Play"));
    EXPECT_FALSE(Shown("MenuButtons/Continue"));
    EXPECT_FALSE(Shown("MenuButtons/Levels"));
    EXPECT_FALSE(Shown("LevelSelector"));
}

TEST_F(MainMenu, AReturningPlayerContinuesAtTheHighestLevelOrPicksOne) {
    PlayerData::SetHighestLevel(5);
    Open();
    StepTo(2.0);
    EXPECT_FALSE(Shown("MenuButtons/Play"));
    EXPECT_TRUE(Shown("MenuButtons/Continue"));
    EXPECT_TRUE(Shown("MenuButtons/Levels"));

    Manager().OnSelectLevelClick();
    EXPECT_TRUE(Shown("LevelSelector"));
    EXPECT_FALSE(Shown("MenuButtons"));
    Manager().OnBackButtonClick();
    EXPECT_FALSE(Shown("LevelSelector"));
    EXPECT_TRUE(Shown("MenuButtons/Continue"));

    // Levels and scenes share their numbers, with the menu at 0, so a highest level of 5 loads
    // scene 5.
    Manager().OnPlayClick();
    EXPECT_EQ(SceneAfterAFrame(), 5);
}

struct PastTheListCase {
    int highest;
    int loaded;
};

TEST_F(MainMenu, PlayPastTheLastLevelLoadsTheSceneBeforeTheClosingOne) {
    const int scenes = static_cast<int>(h.world().SceneList().size());
    // Valid scene indices end at scenes - 1. With 10 scenes, 13 and 10 are past the end and go to
    // 8, while 9 still exists and loads as it is.
    for (const PastTheListCase c :
         {PastTheListCase{scenes + 3, scenes - 2}, PastTheListCase{scenes, scenes - 2},
          PastTheListCase{scenes - 1, scenes - 1}}) {
        PlayerData::SetHighestLevel(c.highest);
        Open();
        Manager().OnPlayClick();
        EXPECT_EQ(SceneAfterAFrame(), c.loaded) << c.highest;
    }
}

TEST_F(MainMenu, PlayForANewPlayerRunsTheStoryAndLoadsLevelOneWhenItsTimeIsUp) {
    Open();
    StepTo(2.0);
    Manager().OnPlayClick();
    const double pressed = Time::TimeSinceStartPrecise();
    EXPECT_FALSE(Shown("MenuButtons/Play"));
    h.Step(1, FRAME);
    std::vector<Animator*> animators;
    h.Find("Canvas")->GetComponents(animators);
    ASSERT_EQ(animators.size(), 2u);
    EXPECT_EQ(animators[0]->CurrentState(), "Play");
    EXPECT_EQ(animators[1]->CurrentState(), "Play");

    Tap(640, 360);
    EXPECT_EQ(SceneAfterAFrame(), MAIN_MENU) << "a story never seen is not skipped";

    // The story lasts 11 seconds from the press. This stops one frame short of that, with the
    // intro still unseen; the next frame reaches the time and asks for the load, and the one after
    // it enters scene 1.
    StepTo(pressed + 11.0 - FRAME);
    EXPECT_EQ(h.world().ActiveSceneIndex(), MAIN_MENU);
    EXPECT_TRUE(Shown("IntroStory"));
    EXPECT_FALSE(PlayerData::IsIntroSeen());
    EXPECT_EQ(SceneAfterAFrame(), MAIN_MENU) << "the load happens at the start of the next frame";
    EXPECT_EQ(SceneAfterAFrame(), 1);
    EXPECT_TRUE(PlayerData::IsIntroSeen());
}

TEST_F(MainMenu, AStoryWatchedThroughBeforeIsSkippedByATapToLevelOne) {
    PlayerData::SetIsIntroSeen(true);
    Open();
    StepTo(2.0);
    Manager().OnPlayClick();
    StepTo(Time::TimeSinceStartPrecise() + 3.0);
    Tap(640, 360);
    EXPECT_EQ(SceneAfterAFrame(), 1);
}
// Turns "#rrggbb" into channels from 0 to 1 with full alpha: "#ffc75f" reads as 255, 199, 95 and
// gives about 1.0, 0.78, 0.37. A channel that fails to parse stays 0.
Color Hex(const char* text) {
    unsigned r = 0, g = 0, b = 0;
    std::sscanf(text, "#%2x%2x%2x", &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

struct LevelButtonCase {
    int level;
    bool interactable;
    const char* color; // the scene data's colour for the level's state
};

TEST_F(MainMenu, LevelButtonsAreColouredAndPressableByProgress) {
    PlayerData::SetHighestLevel(3);
    Open();
    // Progress splits the levels in three: those below the highest are open, the highest is open
    // in a colour of its own, and those above it are locked.
    const LevelButtonCase cases[] = {{1, true, "#7cc04e"},
                                     {2, true, "#7cc04e"},
                                     {3, true, "#ffc75f"},
                                     {4, false, "#8a90a3"},
                                     {13, false, "#8a90a3"}};
    for (const LevelButtonCase& c : cases) {
        char path[64];
        std::snprintf(path, sizeof path, "Canvas/LevelSelector/Level%02d", c.level);
        GameObject* button = h.Find(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_EQ(button->GetComponent<Button>()->IsInteractable(), c.interactable) << path;
        EXPECT_EQ(button->GetComponent<Image>()->GetColor(), Hex(c.color)) << path;
    }
    h.Find("Canvas/LevelSelector/Level02")->GetComponent<LevelButton>()->OnButtonTouched();
    EXPECT_EQ(SceneAfterAFrame(), 2);
}

TEST_F(MainMenu, ATapOnALockedLevelShakesItsButtonBackToItsPlace) {
    PlayerData::SetHighestLevel(3);
    Open();
    StepTo(2.0);
    Manager().OnSelectLevelClick();
    GameObject& locked = *h.Find("Canvas/LevelSelector/Level04");
    const Vector3 rest = locked.LocalPosition();
    Tap(640, 420);
    // The tap's two frames and these three end inside the shake, which moves x and leaves y alone.
    h.Step(3, FRAME);
    EXPECT_NE(locked.LocalPosition().x, rest.x) << "it shakes";
    EXPECT_EQ(locked.LocalPosition().y, rest.y);
    StepTo(Time::TimeSinceStartPrecise() + 0.5);
    EXPECT_EQ(locked.LocalPosition(), rest);
    EXPECT_EQ(SceneAfterAFrame(), MAIN_MENU);
}

// What lies behind the level selector (the title, the tagline, the valley) does not show through it.
TEST_F(MainMenu, TheLevelSelectorsPanelHidesTheMenuBehindIt) {
    PlayerData::SetHighestLevel(3);
    Open();
    StepTo(2.0);
    Manager().OnSelectLevelClick();
    h.Step(1, FRAME);
    const RgbaImage over = Pixels::Render(h.world());
    // No frame is stepped between the two pictures, so they show the same moment. What changes is
    // the backdrop and header behind the panel, and a pixel that differs is one where they show
    // through.
    h.Find("Backdrop")->SetActive(false);
    h.Find("Canvas/Header")->SetActive(false);
    const RgbaImage alone = Pixels::Render(h.world());
    int differing = 0;
    // Inside the panel's outline and its rounded corners.
    for (int y = 170; y < 590; ++y)
        for (int x = 210; x < 1070; ++x)
            differing += Pixels::Describe(over, x, y) != Pixels::Describe(alone, x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(MainMenu, TheCurrentLanguagesButtonIsMarked) {
    Open();
    StepTo(2.0);
    auto marked = [&](const char* language) {
        return h.Find(std::string("Canvas/MenuButtons/LanguageSelector/") + language)
                   ->GetComponent<Image>()
                   ->GetColor() == Pixels::Hex("#2f7d3a");
    };
    EXPECT_TRUE(marked("English"));
    EXPECT_FALSE(marked("French"));
    // The marks are read with no frame in between, so the buttons must follow the change inside
    // the call.
    LocalizationManager::ChangeLanguage(SystemLanguage::French);
    EXPECT_FALSE(marked("English"));
    EXPECT_TRUE(marked("French"));
}

TEST_F(MainMenu, DeleteDataAsksOnceMoreThenEmptiesTheStoreAndTheMenuStartsOverAsForANewPlayer) {
    PlayerData::SetHighestLevel(6);
    PlayerData::SetCurrentCheckpointLevel(6);
    PlayerData::SetIsMusicEnabled(false);
    Open();
    StepTo(2.0);
    // The dialog's answers: delete at (480, 288), cancel at (800, 288); a tap beside it cancels too.
    for (const auto& [x, y] : {std::pair{800, 288}, std::pair{100, 600}}) {
        Tap(1112, 130);
        EXPECT_NE(h.Find("Canvas/DeleteDataDialog"), nullptr) << "the delete data button asks";
        Tap(x, y);
        h.Step(1, FRAME);
        EXPECT_EQ(h.Find("Canvas/DeleteDataDialog"), nullptr) << x;
        EXPECT_EQ(PlayerData::HighestLevel(), 6) << x;
    }
    EXPECT_EQ(SceneAfterAFrame(), MAIN_MENU);

    Tap(1112, 130);
    Tap(480, 288);
    for (const char* key :
         {PlayerData::HIHGEST_LEVEL_KEY, PlayerData::CHECKPOINT_REACHED, PlayerData::MUSIC_IS_ENABLED})
        EXPECT_FALSE(PreferenceStore::Current().HasKey(key)) << key;
    h.Step(1, FRAME);
    EXPECT_EQ(h.world().ActiveSceneIndex(), MAIN_MENU);
    EXPECT_EQ(h.Find("Canvas/DeleteDataDialog"), nullptr) << "the menu starts over";
    // Music was switched off before the menu opened; with its key removed, the default, on,
    // applies.
    EXPECT_FLOAT_EQ(h.Find("Canvas")->GetComponent<AudioSource>()->Volume(), 0.5f) << "music on again";
    // The intro runs again from its beginning, and 1.6 seconds take it past the 1.5 at which Play
    // is still hidden.
    StepTo(Time::TimeSinceStartPrecise() + 1.6);
    EXPECT_TRUE(Shown("MenuButtons/Play"));
    EXPECT_FALSE(Shown("MenuButtons/Continue"));
}

TEST_F(MainMenu, TheWebButtonsOpenTheBuildsAddressesAndExitQuits) {
    ScopedCurrent<WebBrowser, RecordingWebBrowser> browser;
    Open();
    Manager().OnFeedbackButtonClick();
    Manager().OnInstagramCLick();
    EXPECT_EQ(browser->Opened(),
              (std::vector<std::string>{BuildSettings::FEEDBACK_URL, BuildSettings::SOCIAL_URL}));
    EXPECT_FALSE(h.world().QuitRequested());
    Manager().OnExitClick();
    EXPECT_TRUE(h.world().QuitRequested());
    EXPECT_EQ(h.world().ExitCode(), 0);
}

// --- The menu's sounds ---

class MenuSounds : public MainMenu {
protected:
    // Opens the menu before the test body runs, so preferences written in the body come after
    // loading. The extra frame lets the scene's components start.
    void SetUp() override {
        Open();
        m_music = Scene::FindFirstObjectByType<MenuMusic>();
        h.Step(1, FRAME);
    }
    AudioSource& StorySource() { return *h.Find("StoryMusic")->GetComponent<AudioSource>(); }
    MenuMusic& Music() { return *m_music; }

private:
    MenuMusic* m_music = nullptr;
};

TEST_F(MenuSounds, TheFadeOutLowersTheMusicLinearlyToSilenceAndLeavesItPlaying) {
    PlayedSounds played(StorySource());
    Music().StartIntroMusic();
    EXPECT_EQ(played.Joined(), "song_intro*");
    const float full = StorySource().Volume();
    Music().FadeOutMusic(1.0f);
    EXPECT_NEAR(StorySource().Volume(), full * (1.0f - FRAME), 1e-5f)
        << "the first step is in the call's frame";
    StepTo(Time::TimeSinceStartPrecise() + 0.5);
    // The first step came inside the call, so 32 more frames make 33 steps: 1 - 33/64 = 0.5 -
    // 1/64. Another 32 would pass the end, and the volume stops at 0 rather than going below.
    EXPECT_NEAR(StorySource().Volume(), full * (0.5f - FRAME), 1e-4f);
    StepTo(Time::TimeSinceStartPrecise() + 0.5);
    EXPECT_FLOAT_EQ(StorySource().Volume(), 0.0f);
    EXPECT_TRUE(StorySource().IsPlaying());
}

TEST_F(MenuSounds, AFadeOfNoTimeSilencesAtOnceAndASilentSourceStaysAsItIs) {
    // A duration of 0 goes straight to silence instead of being spread over frames; the second
    // fade then starts at 0 and has nothing to lower.
    Music().FadeOutMusic(0.0f);
    EXPECT_FLOAT_EQ(StorySource().Volume(), 0.0f);
    Music().FadeOutMusic(2.0f);
    h.Step(3, FRAME);
    EXPECT_FLOAT_EQ(StorySource().Volume(), 0.0f);
}

TEST_F(MenuSounds, TheMenuThemeOperationPlaysNothingAndTheTitleEffectPlaysOnTheEffectsSource) {
    std::vector<AudioSource*> sources;
    h.Find("Canvas")->GetComponents(sources);
    ASSERT_EQ(sources.size(), 2u);
    // The Canvas holds the theme's source first and the effects' second. The story's source is
    // watched too, so a sound on the wrong one would show.
    PlayedSounds theme(*sources[0]), effects(*sources[1]), story(StorySource());
    Music().PlayMenuTheme();
    Music().PlayTitleSoundEffect();
    EXPECT_EQ(theme.Joined(), "");
    EXPECT_EQ(story.Joined(), "");
    EXPECT_EQ(effects.Joined(), "title*");
}
} // namespace
