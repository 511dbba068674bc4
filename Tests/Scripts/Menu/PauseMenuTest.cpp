/*
 * Runs the real level scene in a Harness and pauses it by scripted key and touch input or by
 * direct calls to MenuButton. The checks compare what a pause changes: the panel, the time scale
 * and the joystick's input switch. The last two are static state shared by all tests, so the
 * fixture resets them. Buttons that change the scene are followed by a stepped frame before the
 * new scene is examined. A derived fixture adds a fake advertising SDK, so that an advert and the
 * panel can stop the game at the same time.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Time.h"
#include "Platform/Services/AdvertisingSdk.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Ads/AdManager.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Menu/MenuButton.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/FakeAdvertisingSdk.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/ScopedLocalization.h"

namespace {
constexpr int LEVEL_1 = 1;
constexpr int MAIN_MENU = 0;

// Level 1 of the game with its pause menu, past the jump-on (input on) unless a test says otherwise.
class PauseMenu : public ::testing::Test {
protected:
    void SetUp() override { TouchMovableJoystick::ToggleInput(true); }
    // Some tests end while still paused, and the static time scale and input switch would carry
    // that into the next test.
    void TearDown() override {
        TouchMovableJoystick::ToggleInput(true);
        Time::SetTimeScale(1.0f);
    }
    void Open() {
        ASSERT_TRUE(h.world().LoadSceneNow(LEVEL_1)) << h.log().Dump();
        h.StepSeconds(4.5); // past the opening, which hands over the input
        ASSERT_TRUE(InputOn());
    }
    // Each script line is a frame number and an event: Escape(271) gives "271 key escape down" and
    // "272 key escape up".
    void Escape(int frame) {
        ASSERT_TRUE(h.SetInput(std::to_string(frame) + " key escape down\n" + std::to_string(frame + 1) +
                               " key escape up\n"));
    }
    // Presses escape in the next frame.
    void PressEscape() {
        Escape(static_cast<int>(Time::FrameCount()) + 1);
        // Both frames must run: the second releases the key, so that a following PressEscape
        // counts as a new press.
        h.Step(2);
    }
    static bool InputOn() { return TouchMovableJoystick::IsInputEnabled(); }
    bool Paused() { return h.Find("PauseMenu/Panel")->ActiveSelf(); }
    MenuButton& Menu() { return *h.Get<MenuButton>("PauseMenu"); }
    int SceneAfterAFrame() {
        h.Step();
        return h.world().ActiveSceneIndex();
    }

    // Declared before the harness, so the memory store is in place before the harness is built and
    // is removed only after it is gone.
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    Harness h;
    ScopedLocalization localization{SystemLanguage::English};
};

TEST_F(PauseMenu, EscapeStopsTimeAndInputAndContinueGivesBothBack) {
    Open();
    PressEscape();
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(InputOn());
    const float clock = Time::TimeSinceStart();
    // Frames keep running during a pause; only the scaled clock stands still, hence the exact
    // comparison.
    h.Step(30);
    EXPECT_EQ(Time::TimeSinceStart(), clock) << "the level's time stands still";

    Menu().OnContinue();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(InputOn());
}

TEST_F(PauseMenu, InputThatWasOffAtThePauseStaysOffAfterContinue) {
    Open();
    // Switched off before the pause, so Continue has to bring back the saved state and may not
    // simply switch the input on.
    TouchMovableJoystick::ToggleInput(false);
    Menu().OnPause();
    Menu().OnContinue();
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PauseMenu, ASecondPauseWhilePausedIsIgnoredSoContinueRestoresTheFirstPausesInput) {
    Open();
    PressEscape();
    // The first pause has already switched the input off. Saving the state again here would record
    // "off", and Continue would then leave the player without input.
    Menu().OnPause();
    Menu().OnContinue();
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(Paused());
}

TEST_F(PauseMenu, EscapeOnTheOpenPanelContinuesAsABackButtonDoes) {
    Open();
    PressEscape();
    PressEscape();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(InputOn());
}

// The back button works while an advert covers the screen: the panel and the advert each hold the
// game, and it runs again only when both are gone.
class PauseMenuUnderAnAdvert : public PauseMenu {
protected:
    void ShowAdvert() {
        Advert().CompleteLoad();
        AdManager::Instance()->ShowInterstitial();
        ASSERT_EQ(Time::TimeScale(), 0.0f);
    }
    // Both rounds of the test use this same advert object, which is why ShowAdvert completes a
    // load before each show.
    FakeInterstitialAd& Advert() { return *sdk->Interstitial(0); }
    void ExpectStopped(const char* why) {
        const float clock = Time::TimeSinceStart();
        h.Step(30);
        EXPECT_EQ(Time::TimeSinceStart(), clock) << why;
        EXPECT_EQ(Time::TimeScale(), 0.0f) << why;
    }

    ScopedCurrent<AdvertisingSdk, FakeAdvertisingSdk> sdk;
};

TEST_F(PauseMenuUnderAnAdvert, WhicheverClosesLastLetsTheGameRunAgain) {
    Open();
    sdk->CompleteInitialization();

    ShowAdvert();
    PressEscape();
    // First order: the advert goes while the panel is open, so only OnContinue may restart time.
    Advert().ReportClosed();
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(InputOn());
    ExpectStopped("the advert closed under an open pause panel");
    Menu().OnContinue();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(InputOn());

    // Second order: the panel goes first. This round ends with a display failure instead of a
    // close, which must release the game as well.
    ShowAdvert();
    PressEscape();
    PressEscape();
    EXPECT_FALSE(Paused());
    ExpectStopped("the panel closed while the advert still shows");
    Advert().FailDisplay();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PauseMenu, ThePauseButtonOnScreenPausesToo) {
    Open();
    ASSERT_TRUE(h.SetInput(std::to_string(Time::FrameCount() + 1) + " touch began 1222 662\n" +
                           std::to_string(Time::FrameCount() + 2) + " touch ended 1222 662\n"));
    // The tap begins in the first of these frames and ends in the second; the third leaves a frame
    // after the release.
    h.Step(3);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(PauseMenu, RestartReloadsTheLevelAtFullSpeedKeepingTheCheckpoint) {
    Open();
    PlayerData::SetCurrentCheckpointLevel(LEVEL_1);
    Menu().OnPause();
    Menu().OnReset();
    // Checked before any frame is stepped, so OnReset itself has to restore the speed.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(SceneAfterAFrame(), LEVEL_1);
    EXPECT_FALSE(Paused()) << "a fresh copy of the level";
    EXPECT_NEAR(h.Find("Player/Ball")->Position().x, h.Find("Checkpoint")->Position().x, 1e-4f);
}

TEST_F(PauseMenu, RestartReloadsALevelOpenedFromItsFile) {
    ASSERT_TRUE(h.world().LoadSceneFileNow(UNIPEDE_SOURCE_DIR "/Content/scenes/Level01.json"))
        << h.log().Dump();
    h.Step();
    h.Get<MenuButton>("PauseMenu")->OnReset();
    h.Step();
    EXPECT_FALSE(h.world().QuitRequested()) << h.log().Dump();
    // A level loaded by path has no scene index, so the restart cannot go by number; finding the
    // menu afterwards shows that a level is loaded.
    EXPECT_EQ(h.world().ActiveSceneIndex(), -1);
    EXPECT_NE(h.Find("PauseMenu"), nullptr);
}

TEST_F(PauseMenu, TheMainMenuButtonLoadsSceneZeroAtFullSpeed) {
    Open();
    Menu().OnPause();
    Menu().OnMenu();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(SceneAfterAFrame(), MAIN_MENU);
}
} // namespace
