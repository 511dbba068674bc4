/*
 * Walks the fake advertising SDK through one advert's life, from initialization over loading and
 * showing to closing. The code under test would use the AdvertisingSdk interface, while the fake's
 * own methods complete each step by hand. Listeners append to one list, so the final comparison
 * checks both the reports and their order, and the empty main-thread queue shows that they were
 * raised directly.
 */
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "Platform/Core/MainThread.h"
#include "Tests/Support/FakeAdvertisingSdk.h"
#include "Tests/Support/ScopedCurrent.h"

namespace {
TEST(FakeAdvertisingSdk, RecordsCallsAndRaisesEachReportAtOnce) {
    ScopedCurrent<AdvertisingSdk, FakeAdvertisingSdk> sdk;
    AdvertisingSdk& current = AdvertisingSdk::Current();
    std::vector<std::string> heard;
    Subscription initialized =
        current.OnInitializationCompletedEvent().Add([&](const SdkConfiguration& configuration) {
            heard.push_back("initialized " + configuration.app_key);
        });
    current.Initialize(BuildSettings::AD_APP_KEY);
    EXPECT_EQ(sdk->InitializeCalls(), std::vector<std::string>{BuildSettings::AD_APP_KEY});
    sdk->CompleteInitialization();
    EXPECT_TRUE(current.IsInitialized());

    std::shared_ptr<InterstitialAd> ad = current.CreateInterstitial(BuildSettings::AD_UNIT_ID);
    Subscription closed = ad->OnAdClosedEvent().Add([&](const AdInfo&) { heard.push_back("closed"); });
    ad->Load();
    std::shared_ptr<FakeInterstitialAd> fake = sdk->Interstitial(0);
    // The fake hands out the same object that the caller created, so steps completed through one
    // pointer are visible through the other.
    ASSERT_EQ(fake.get(), ad.get());
    EXPECT_EQ(fake->LoadCount(), 1);
    fake->CompleteLoad();
    EXPECT_TRUE(ad->IsReady());
    ad->Show();
    EXPECT_EQ(fake->ShowCount(), 1);
    EXPECT_FALSE(ad->IsReady());
    fake->ReportClosed();
    EXPECT_EQ(heard,
              (std::vector<std::string>{std::string("initialized ") + BuildSettings::AD_APP_KEY, "closed"}));
    EXPECT_EQ(MainThread::PendingCount(), 0u);

    // Both pointers share ownership of the advert, so both must go before the lookup can return
    // null; the SDK itself does not keep it alive.
    fake.reset();
    ad.reset();
    EXPECT_EQ(sdk->Interstitial(0), nullptr);
}
} // namespace
