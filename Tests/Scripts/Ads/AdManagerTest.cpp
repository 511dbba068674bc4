/*
 * Drives the advert manager through initialization, loading, showing and the callbacks of an
 * interstitial, and checks its effect on the game's time scale. Most tests use a world with a fake
 * SDK in which each answer comes only when the test gives it, so the moments between request and
 * answer can be examined. The manager is a single instance that outlives scene loads, which one
 * test checks by loading scenes that hold further copies. The last test replaces the fake with the
 * house SDK and passes real frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Services/AdvertCard.h"
#include "Scripts/Ads/AdManager.h"
#include "Scripts/Ads/InterstitialsManager.h"
#include "Tests/Support/AdvertWorld.h"
#include "Tests/Support/Recorder.h"

namespace {
// Reads the field through the component registry by its registered name. The name and the cast to
// bool must both match the registration, or the lookup or the read goes wrong.
bool IsInitialized(AdManager& ads) {
    const FieldInfo* field = ComponentRegistry::Find(ads)->FindField("is_initialized");
    return *static_cast<bool*>(field->address(ads));
}

TEST(AdManager, StartsTheSdkWithTheBuildsKeyThenLoadsOneInterstitialOfTheBuildsAdUnit) {
    AdvertWorld w;
    EXPECT_EQ(w.sdk->InitializeCalls(), std::vector<std::string>{BuildSettings::AD_APP_KEY});
    // The SDK has been asked to start but has not answered, so no interstitial may exist yet.
    EXPECT_EQ(w.sdk->InterstitialCount(), 0u);
    EXPECT_FALSE(IsInitialized(*AdManager::Instance()));

    w.InitializeSdk();
    EXPECT_TRUE(IsInitialized(*AdManager::Instance()));
    ASSERT_EQ(w.sdk->InterstitialCount(), 1u);
    EXPECT_EQ(w.Advert().AdUnitId(), BuildSettings::AD_UNIT_ID);
    EXPECT_EQ(w.Advert().LoadCount(), 1);
}

TEST(AdManager, AfterAFailedInitializationNothingIsEverShown) {
    AdvertWorld w;
    w.sdk->FailInitialization();
    // Ten frames give a retry the chance to appear; the call count below must still be 1.
    w.Step(10);
    AdManager::Instance()->ShowInterstitial();
    EXPECT_FALSE(IsInitialized(*AdManager::Instance()));
    EXPECT_EQ(w.sdk->InterstitialCount(), 0u);
    EXPECT_EQ(w.sdk->InitializeCalls().size(), 1u) << "no retry";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(AdManager, ShowingPausesTheGameOnlyWhenAnAdvertIsReady) {
    AdvertWorld w;
    w.InitializeSdk();
    // Initialization has started a load that is not complete, so the request is dropped and the
    // game is not paused for an advert that cannot appear.
    AdManager::Instance()->ShowInterstitial();
    EXPECT_EQ(w.Advert().ShowCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    w.Advert().CompleteLoad();
    AdManager::Instance()->ShowInterstitial();
    EXPECT_EQ(w.Advert().ShowCount(), 1);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

// An event reported while an advert is showing, with the time scale and total load count expected
// afterwards. The count includes the load made at initialization, so 2 means that the event
// started one more.
struct CallbackCase {
    const char* name;
    std::function<void(FakeInterstitialAd&)> report;
    float time_scale;
    int loads;
};

class AdvertCallbacks : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(AdvertCallbacks, OnlyCloseAndDisplayFailureResumeAndOnlyCloseLoadsTheNext) {
    AdvertWorld w;
    w.ReadyAdvert();
    AdManager::Instance()->ShowInterstitial();
    GetParam().report(w.Advert());
    EXPECT_EQ(Time::TimeScale(), GetParam().time_scale);
    EXPECT_EQ(w.Advert().LoadCount(), GetParam().loads);
}

// Closing gives 1 + 1 = 2 loads and resumes the game. A display failure resumes it too but leaves
// the count at 1, and the other events change neither the pause nor the count.
INSTANTIATE_TEST_SUITE_P(
    AdManager, AdvertCallbacks,
    ::testing::Values(
        CallbackCase{"Closed", [](FakeInterstitialAd& ad) { ad.ReportClosed(); }, 1.0f, 2},
        CallbackCase{"DisplayFailed", [](FakeInterstitialAd& ad) { ad.FailDisplay(); }, 1.0f, 1},
        CallbackCase{"Displayed", [](FakeInterstitialAd& ad) { ad.ReportDisplayed(); }, 0.0f, 1},
        CallbackCase{"Clicked", [](FakeInterstitialAd& ad) { ad.ReportClicked(); }, 0.0f, 1},
        CallbackCase{"InfoChanged", [](FakeInterstitialAd& ad) { ad.ReportInfoChanged(); }, 0.0f, 1},
        CallbackCase{"LoadFailed", [](FakeInterstitialAd& ad) { ad.FailLoad(); }, 0.0f, 1}),
    [](const ::testing::TestParamInfo<CallbackCase>& param) { return std::string(param.param.name); });

TEST(AdManager, LoadAndVerifyBeforeTheSdkIsReadyWarnOrReportWithoutFailing) {
    AdvertWorld w;
    AdManager::Instance()->LoadInterstitial();
    EXPECT_TRUE(w.h.log().Contains(LogLevel::Warning, "AdManager: no interstitial to load"));
    AdManager::Instance()->VerifySetup();
    EXPECT_EQ(w.sdk->ValidationCount(), 1);
}

TEST(AdManager, FirstCopiesSurviveSceneLoadsAndLaterCopiesRemoveTheirObjects) {
    // Creating the world already records entries, so older ones have to be cleared first.
    Recorder::Clear();
    AdvertWorld w;
    EXPECT_NE(Recorder::Joined().find("after.create"), std::string::npos)
        << "the object after a persistent one is created too: " << Recorder::Joined();
    AdManager* ads = AdManager::Instance();
    InterstitialsManager* pacing = InterstitialsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(pacing, nullptr);
    w.Step(3);
    const float counted = w.CountedSeconds();

    // The scene with the copies comes first, so the later loads also show that the original
    // managers survive once the copies are gone.
    for (AdvertWorld::SceneIndex scene : {AdvertWorld::COPIES, AdvertWorld::MENU, AdvertWorld::LEVEL}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(w.Load(scene)) << w.h.log().Dump();
        w.Step();
        EXPECT_EQ(AdManager::Instance(), ads);
        EXPECT_EQ(InterstitialsManager::Instance(), pacing);
        std::vector<AdManager*> advert_managers;
        std::vector<InterstitialsManager*> pacing_managers;
        w.h.world().FindObjectsByType(advert_managers, true);
        w.h.world().FindObjectsByType(pacing_managers, true);
        EXPECT_EQ(advert_managers, std::vector<AdManager*>{ads});
        EXPECT_EQ(pacing_managers, std::vector<InterstitialsManager*>{pacing});
    }
    EXPECT_EQ(w.h.Find("AdsCopy"), nullptr);
    EXPECT_EQ(w.h.Find("PacingCopy"), nullptr);
    EXPECT_EQ(w.sdk->InitializeCalls().size(), 1u) << "a copy never starts";
    // Three loads with one frame each add 3 × 0.25 = 0.75 s. A quarter is exact in binary, so the
    // sums can be compared for equality.
    EXPECT_EQ(w.CountedSeconds(), counted + 3 * AdvertWorld::FRAME) << "the first counter runs on";
}

// The services module's house SDK end to end: its card covers the screen and takes the touches
// until the player closes it.
TEST(AdManager, HouseAdvertCoversTheScreenTakesTheTouchesAndResumesOnClose) {
    Harness h;
    ASSERT_TRUE(h.LoadFixture("ads/menu.json")) << h.log().Dump();
    ASSERT_TRUE(h.SetInput("0 touch began 100 100\n"));
    // 12 frames of 0.25 s make 3 s, more than the 1.5 s that both waits need together.
    h.Step(12, 0.25f); // initialization, then the first load (0.5 s and 1 s, unscaled)
    ASSERT_EQ(Input::TouchCount(), 1);

    AdManager::Instance()->ShowInterstitial();
    EXPECT_TRUE(AdvertCard::IsCoveringScreen());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // The touch count is refreshed by a frame, so the card's effect on input shows only after this
    // step.
    h.Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    AdvertCard::PressClose();
    h.Step();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The touch began once and was never ended, so it is visible again as soon as the card is
    // gone.
    EXPECT_EQ(Input::TouchCount(), 1);
}
} // namespace
