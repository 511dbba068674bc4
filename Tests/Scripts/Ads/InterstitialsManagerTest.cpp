/*
 * Checks when the pacing manager asks for an interstitial: at the start of a level, once more than
 * 120 s have been counted and the highest level reached is at least four. A table of cases varies
 * time, level, SDK state and loaded scene, and the other tests follow several attempts in one
 * world. An attempt resets the counter whether or not an advert appears, while a start that does
 * not qualify leaves it running.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Time.h"
#include "Scripts/Ads/InterstitialsManager.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/AdvertWorld.h"

namespace {
// How far the fake SDK gets before the frames run: no answer to initialization, initialized with
// its load still pending, or a loaded advert ready to show.
enum class Sdk { NotInitialized, NothingLoaded, AdvertReady };

struct PacingCase {
    const char* name;
    int frames; // of AdvertWorld::FRAME seconds, counted from the first one
    int32_t highest_level;
    Sdk sdk;
    AdvertWorld::SceneIndex load; // the scene loaded after the frames
    bool shows;
    float counter_after; // right after the load
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, AdvertIsAskedForOnALevelLoadOnlyPastTheThresholdFromLevelFourOn) {
    const PacingCase& c = GetParam();
    AdvertWorld w;
    PlayerData::SetHighestLevel(c.highest_level);
    if (c.sdk != Sdk::NotInitialized)
        w.InitializeSdk();
    if (c.sdk == Sdk::AdvertReady)
        w.Advert().CompleteLoad();
    // For 481 frames this steps 480 times, and with the first frame the counter reaches 481 × 0.25
    // = 120.25 s.
    w.Step(c.frames - 1); // the world's first frame has counted already

    ASSERT_TRUE(w.Load(c.load)) << w.h.log().Dump();

    // The interstitial is created only after initialization, so without it there is no advert to
    // ask and the count is taken as 0.
    const int shows = c.sdk == Sdk::NotInitialized ? 0 : w.Advert().ShowCount();
    EXPECT_EQ(shows, c.shows ? 1 : 0);
    EXPECT_EQ(Time::TimeScale(), c.shows ? 0.0f : 1.0f);
    EXPECT_EQ(w.CountedSeconds(), c.counter_after);
}

// 480 frames of 0.25 s are exactly 120 s.
INSTANTIATE_TEST_SUITE_P(
    Adverts, Pacing,
    ::testing::Values(PacingCase{"ExactlyTheThresholdDoesNotAsk", 480, 4, Sdk::AdvertReady,
                                 AdvertWorld::LEVEL, false, 120.0f},
                      PacingCase{"PastTheThresholdAsks", 481, 4, Sdk::AdvertReady, AdvertWorld::LEVEL, true,
                                 0.0f},
                      PacingCase{"HighestLevelThreeNeverAsks", 4000, 3, Sdk::AdvertReady, AdvertWorld::LEVEL,
                                 false, 1000.0f},
                      PacingCase{"SceneWithoutLevelManagerNeverAsksAndKeepsCounting", 481, 4,
                                 Sdk::AdvertReady, AdvertWorld::MENU, false, 120.25f},
                      PacingCase{"AttemptWithNoAdvertLoadedOnlyResetsTheCounter", 481, 4, Sdk::NothingLoaded,
                                 AdvertWorld::LEVEL, false, 0.0f},
                      PacingCase{"AttemptBeforeTheSdkIsInitializedOnlyResetsTheCounter", 481, 9,
                                 Sdk::NotInitialized, AdvertWorld::LEVEL, false, 0.0f}),
    [](const ::testing::TestParamInfo<PacingCase>& param) { return std::string(param.param.name); });

TEST(Adverts, CountingStopsWhileTheGameIsPausedAndTheNextAttemptWaitsAFullInterval) {
    AdvertWorld w;
    PlayerData::SetHighestLevel(5);
    w.ReadyAdvert();
    // With the world's first frame this makes 481 frames, or 120.25 s, just past the threshold.
    w.Step(480);
    ASSERT_TRUE(w.Load(AdvertWorld::LEVEL));
    EXPECT_EQ(w.Advert().ShowCount(), 1);

    w.Step(1000); // the advert stays on screen: time scale 0
    EXPECT_EQ(w.CountedSeconds(), 0.0f);
    // Closing resumes the game and starts the next load, which the following line completes.
    // Without that, the later attempt would have nothing to show.
    w.Advert().ReportClosed();
    w.Advert().CompleteLoad();
    w.Step(480);
    ASSERT_TRUE(w.Load(AdvertWorld::LEVEL));
    EXPECT_EQ(w.Advert().ShowCount(), 1) << "exactly 120 s since the last attempt";
    // One more frame brings 120 s to 120.25 s. The load before it did not qualify and so did not
    // reset the counter.
    w.Step(1);
    ASSERT_TRUE(w.Load(AdvertWorld::LEVEL));
    EXPECT_EQ(w.Advert().ShowCount(), 2);
}

TEST(Adverts, PacingHearsTheLevelManagerFoundAtTheLastSceneLoad) {
    AdvertWorld w;
    PlayerData::SetHighestLevel(4);
    w.ReadyAdvert();
    // Only a fraction of a second has been counted, so this load attaches the listener without
    // making an attempt.
    ASSERT_TRUE(w.Load(AdvertWorld::LEVEL));
    auto* level_manager = w.h.Get<TestLevelManager>("Level");
    ASSERT_NE(level_manager, nullptr);
    EXPECT_EQ(level_manager->OnNewLevelStartedEvent.ListenerCount(), 1u);

    w.Step(481);
    // Raised by hand, with no scene load, so the advert can only come from the listener attached
    // earlier. By now 482 frames, or 120.5 s, have been counted.
    level_manager->OnNewLevelStartedEvent.Raise();
    EXPECT_EQ(w.Advert().ShowCount(), 1);
    EXPECT_EQ(w.CountedSeconds(), 0.0f);
}
} // namespace
