/*
 * Drives the house advertising SDK with simulated frames and a simulated card, and checks what its
 * listeners hear and when. Initialization and loading finish after delays from the settings, while
 * showing and pressing change the card at once and deliver their reports later through the
 * main-thread queue. Listeners collects the reports as short texts, and Take empties that list so
 * each step is compared on its own. The parameterized test runs the whole sequence with one
 * injected failure at a time. The card, the clock and the queue are process-wide, so the fixture
 * clears them around each test.
 */
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/AdvertCard.h"
#include "Platform/Services/HouseAdvertisingSdk.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MainThreadFrames.h"

namespace {
// Every listener of the SDK and of one interstitial, writing what it heard.
class Listeners {
public:
    // The handlers capture this object's address, so it must stay where it was built for as long
    // as the subscriptions live.
    explicit Listeners(AdvertisingSdk& sdk) {
        Keep(sdk.OnInitializationCompletedEvent().Add([this](const SdkConfiguration& configuration) {
            Heard("initialized " + configuration.app_key);
        }));
        Keep(sdk.OnInitializationFailedEvent().Add(
            [this](const AdError& error) { Heard("initialization failed", error); }));
    }
    // May be called for several adverts; their reports then share one list, in order of arrival,
    // without saying which advert sent them.
    void Watch(InterstitialAd& ad) {
        Keep(ad.OnAdLoadedEvent().Add([this](const AdInfo& info) { Heard("loaded " + info.ad_unit_id); }));
        Keep(ad.OnAdLoadFailedEvent().Add([this](const AdError& error) { Heard("load failed", error); }));
        Keep(ad.OnAdDisplayedEvent().Add([this](const AdInfo&) { Heard("displayed"); }));
        Keep(ad.OnAdDisplayFailedEvent().Add(
            [this](const AdInfo&, const AdError& error) { Heard("display failed", error); }));
        Keep(ad.OnAdClickedEvent().Add([this](const AdInfo&) { Heard("clicked"); }));
        Keep(ad.OnAdClosedEvent().Add([this](const AdInfo&) { Heard("closed"); }));
        Keep(ad.OnAdInfoChangedEvent().Add([this](const AdInfo&) { Heard("info changed"); }));
    }
    // What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(m_heard, {}); }
    AdErrorCode LastError() const { return m_last_error; }

private:
    void Keep(Subscription subscription) { m_subscriptions.push_back(std::move(subscription)); }
    void Heard(std::string what) { m_heard.push_back(std::move(what)); }
    // Remembers the code beside the text, so after several failures LastError gives the latest
    // one. Take does not reset it.
    void Heard(std::string what, const AdError& error) {
        m_last_error = error.code;
        Heard(std::move(what));
    }

    std::vector<std::string> m_heard;
    // Starts at a code that none of the tests expects, so a check of LastError cannot pass before
    // an error has been heard.
    AdErrorCode m_last_error = AdErrorCode::InternalError;
    std::vector<Subscription> m_subscriptions;
};

using Heard = std::vector<std::string>;

class HouseAdvertisingSdkTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        MainThread::Clear();
        // The card belongs to no single SDK, so one left up by an earlier test would still count
        // as covering the screen.
        AdvertCard::Withdraw();
    }
    void TearDown() override {
        MainThread::Clear();
        AdvertCard::Withdraw();
    }
    // Initializes the SDK and loads one interstitial, watched by m_listeners.
    std::shared_ptr<InterstitialAd> Loaded() {
        m_sdk.Initialize(BuildSettings::AD_APP_KEY);
        RunFrames(m_sdk.Settings().initialization_delay);
        auto ad = m_sdk.CreateInterstitial(BuildSettings::AD_UNIT_ID);
        m_listeners.Watch(*ad);
        ad->Load();
        RunFrames(m_sdk.Settings().load_delay);
        // Throws away the "initialized" and "loaded" reports, so callers compare just what happens
        // after the advert is ready.
        m_listeners.Take();
        return ad;
    }

    LogCapture m_log;
    HouseAdvertisingSdk m_sdk;
    // Declared after m_sdk because it is built from it; members are destroyed in reverse order, so
    // the subscriptions go before the SDK does.
    Listeners m_listeners{m_sdk};
};

TEST_F(HouseAdvertisingSdkTest, AnAdvertGoesFromInitializationToClosedThroughMainThreadDeliveries) {
    m_sdk.Initialize(BuildSettings::AD_APP_KEY);
    // Stops 0.05 seconds short of the delay; the next 0.1 seconds carry the clock 0.05 seconds
    // past it. The load below is bracketed in the same way.
    RunFrames(m_sdk.Settings().initialization_delay - 0.05);
    EXPECT_FALSE(m_sdk.IsInitialized());
    RunFrames(0.1);
    EXPECT_TRUE(m_sdk.IsInitialized());
    EXPECT_EQ(m_listeners.Take(), Heard{std::string("initialized ") + BuildSettings::AD_APP_KEY});

    auto ad = m_sdk.CreateInterstitial(BuildSettings::AD_UNIT_ID);
    m_listeners.Watch(*ad);
    ad->Load();
    RunFrames(m_sdk.Settings().load_delay - 0.05);
    EXPECT_FALSE(ad->IsReady());
    RunFrames(0.1);
    EXPECT_TRUE(ad->IsReady());
    EXPECT_EQ(m_listeners.Take(), Heard{std::string("loaded ") + BuildSettings::AD_UNIT_ID});

    ad->Show();
    EXPECT_TRUE(AdvertCard::IsCoveringScreen());
    EXPECT_FALSE(ad->IsReady());
    // The card is up and the advert used as soon as Show returns, but "displayed" waits in the
    // queue until the next delivery.
    EXPECT_TRUE(m_listeners.Take().empty());
    MainThread::DeliverDue();
    EXPECT_EQ(m_listeners.Take(), Heard{"displayed"});

    AdvertCard::PressAdvert();
    MainThread::DeliverDue();
    // Pressing the advert reports a click and leaves the card in place; just the close button
    // removes it.
    EXPECT_TRUE(AdvertCard::IsCoveringScreen());
    AdvertCard::PressClose();
    EXPECT_FALSE(AdvertCard::IsCoveringScreen());
    // The card is already gone, yet the list holds only the click delivered earlier. "closed" is
    // still queued until the delivery below.
    EXPECT_EQ(m_listeners.Take(), Heard{"clicked"});
    MainThread::DeliverDue();
    EXPECT_EQ(m_listeners.Take(), Heard{"closed"});

    // A shown advert is spent but can be loaded again; no new interstitial has to be created.
    ad->Load();
    RunFrames(m_sdk.Settings().load_delay);
    EXPECT_TRUE(ad->IsReady());
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.Dump();
}

// One injected failure: inject switches it on in the settings, heard lists the reports of the
// whole run in order, and code is the last error among them.
struct Failure {
    const char* name;
    void (*inject)(AdvertisingSettings&);
    Heard heard;
    AdErrorCode code;
};

// A failed step makes the later ones fail too. With fail_initialization, Load and Show also report
// failures, giving three entries; with fail_load, just Show follows. Both end in NotReady because
// Show found no ready advert, whereas fail_display reaches a loaded advert and ends in
// DisplayFailed.
const Failure FAILURES[] = {
    {"Initialization",
     [](AdvertisingSettings& s) { s.fail_initialization = true; },
     {"initialization failed", "load failed", "display failed"},
     AdErrorCode::NotReady},
    {"Load",
     [](AdvertisingSettings& s) { s.fail_load = true; },
     {std::string("initialized ") + BuildSettings::AD_APP_KEY, "load failed", "display failed"},
     AdErrorCode::NotReady},
    {"Display",
     [](AdvertisingSettings& s) { s.fail_display = true; },
     {std::string("initialized ") + BuildSettings::AD_APP_KEY,
      std::string("loaded ") + BuildSettings::AD_UNIT_ID, "display failed"},
     AdErrorCode::DisplayFailed},
};

class InjectedAdvertFailureTest : public HouseAdvertisingSdkTest,
                                  public testing::WithParamInterface<Failure> {};

TEST_P(InjectedAdvertFailureTest, ReportsItsListenerAndNeverCoversTheScreen) {
    // The setting is changed before Initialize, so that every step of the run can be affected by
    // it.
    GetParam().inject(m_sdk.Settings());
    m_sdk.Initialize(BuildSettings::AD_APP_KEY);
    RunFrames(1.0);
    auto ad = m_sdk.CreateInterstitial(BuildSettings::AD_UNIT_ID);
    m_listeners.Watch(*ad);
    ad->Load();
    RunFrames(2.0);
    ad->Show();
    EXPECT_FALSE(AdvertCard::IsCoveringScreen());
    // Show's failure report goes through the queue as well, so it must be delivered before the
    // list is compared.
    MainThread::DeliverDue();
    EXPECT_EQ(m_listeners.Take(), GetParam().heard);
    EXPECT_EQ(m_listeners.LastError(), GetParam().code);
    EXPECT_FALSE(ad->IsReady());
}

// The name of each case becomes the end of its test name, such as ".../Load", so it must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, InjectedAdvertFailureTest, testing::ValuesIn(FAILURES),
                         [](const testing::TestParamInfo<Failure>& failure) {
                             return std::string(failure.param.name);
                         });

TEST_F(HouseAdvertisingSdkTest, AMalformedApplicationKeyFailsTheInitialization) {
    // Nine hexadecimal characters, but with capital letters; the case alone makes the key
    // malformed, since the SDK asks for lowercase.
    m_sdk.Initialize("1F2E3D4C5");
    RunFrames(1.0);
    EXPECT_FALSE(m_sdk.IsInitialized());
    EXPECT_EQ(m_listeners.Take(), Heard{"initialization failed"});
    EXPECT_EQ(m_listeners.LastError(), AdErrorCode::InvalidAppKey);
}

TEST_F(HouseAdvertisingSdkTest, InitializingAgainIsIgnored) {
    m_sdk.Initialize(BuildSettings::AD_APP_KEY);
    m_sdk.Initialize(BuildSettings::AD_APP_KEY);
    RunFrames(1.0);
    // The second call came during the start-up and this one comes after it; neither may add a
    // report to the single "initialized".
    m_sdk.Initialize(BuildSettings::AD_APP_KEY);
    RunFrames(1.0);
    EXPECT_EQ(m_listeners.Take().size(), 1u);
}

TEST_F(HouseAdvertisingSdkTest, LoadingWhileLoadingOrReadyRequestsNothingMore) {
    auto ad = Loaded();
    // Loaded returns a ready advert, so this call must leave it ready and raise no second
    // "loaded".
    ad->Load();
    RunFrames(2.0);
    EXPECT_TRUE(m_listeners.Take().empty());
    EXPECT_TRUE(ad->IsReady());
}

TEST_F(HouseAdvertisingSdkTest, AnAdvertLetGoWhileShownTakesItsCardAwayAndReportsNothingMore) {
    auto ad = Loaded();
    ad->Show();
    // Releases the advert while its "displayed" report is still queued; the empty list below shows
    // that the report is dropped along with the card.
    ad.reset();
    EXPECT_FALSE(AdvertCard::IsCoveringScreen());
    // With no card on the screen, this press must have no effect.
    AdvertCard::PressClose();
    RunFrames(1.0);
    EXPECT_TRUE(m_listeners.Take().empty());
}

TEST_F(HouseAdvertisingSdkTest, ASecondAdvertCannotCoverTheOneOnTheScreen) {
    auto first = Loaded();
    auto second = m_sdk.CreateInterstitial(BuildSettings::AD_UNIT_ID);
    m_listeners.Watch(*second);
    second->Load();
    RunFrames(2.0);
    first->Show();
    // The second advert is loaded and ready, and is refused only because the first holds the card.
    // The refusal is reported to its own listener and leaves the first in place.
    second->Show();
    MainThread::DeliverDue();
    EXPECT_EQ(m_listeners.Take(),
              (Heard{std::string("loaded ") + BuildSettings::AD_UNIT_ID, "displayed", "display failed"}));
    AdvertCard::PressClose();
    MainThread::DeliverDue();
    // One "closed" for one press: the refused advert never had the card, so it has nothing to
    // close.
    EXPECT_EQ(m_listeners.Take(), Heard{"closed"});
}

TEST_F(HouseAdvertisingSdkTest, ValidationLogsWhatIsWrongAndPassesASoundIntegration) {
    // Nothing has been set up yet, so three things are wrong at once. Validation goes on past the
    // first and logs a warning for each, in this order.
    EXPECT_FALSE(m_sdk.ValidateIntegration());
    EXPECT_EQ(
        m_log.Texts(LogLevel::Warning),
        (std::vector<std::string>{
            "Advertising: integration: the application key \"\" is not 9 lowercase hexadecimal characters",
            "Advertising: integration: the SDK is not initialized",
            "Advertising: integration: no interstitial ad unit was created"}));
    m_log.Clear();

    auto ad = Loaded();
    EXPECT_TRUE(m_sdk.ValidateIntegration());
    EXPECT_EQ(m_log.Texts(LogLevel::Info),
              std::vector<std::string>{"Advertising: integration is valid (1 ad unit(s))"});

    // Creating the advert succeeds even with a malformed id; validation is what reports it. The
    // single warning also shows that the key and the initialization now pass.
    auto bad = m_sdk.CreateInterstitial("Not-An-Ad-Unit");
    EXPECT_FALSE(m_sdk.ValidateIntegration());
    EXPECT_EQ(m_log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Advertising: integration: the ad-unit id \"Not-An-Ad-Unit\" is not "
                                       "16 lowercase letters and digits"});
}

TEST_F(HouseAdvertisingSdkTest, AnSdkDestroyedBeforeItsReportReportsNothing) {
    bool heard = false;
    {
        HouseAdvertisingSdk sdk;
        Subscription subscription =
            sdk.OnInitializationCompletedEvent().Add([&](const SdkConfiguration&) { heard = true; });
        // No frames run inside the block, so the SDK is destroyed with its initialization still
        // outstanding; the frames afterwards would deliver a report that had survived it.
        sdk.Initialize(BuildSettings::AD_APP_KEY);
    }
    RunFrames(1.0);
    EXPECT_FALSE(heard);
}
} // namespace
