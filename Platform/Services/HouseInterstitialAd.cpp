/*
 * Takes one house advert from Empty through Loading and Ready to Showing, then back to Empty so
 * that it can load again. Load, Show and the card's callbacks do their work at once but leave the
 * listeners to a main-thread task posted by Later. FinishLoad already runs inside such a task, so
 * it raises its events directly. The shared SDK state is consulted at each step rather than copied
 * at creation.
 */
#include "Platform/Services/HouseInterstitialAd.h"

#include "Platform/Core/MainThread.h"
#include "Platform/Services/AdvertCard.h"

HouseInterstitialAd::HouseInterstitialAd(std::string ad_unit_id,
                                         std::shared_ptr<const HouseAdvertisingState> sdk)
    : InterstitialAd(std::move(ad_unit_id)), m_sdk(std::move(sdk)) {}

HouseInterstitialAd::~HouseInterstitialAd() {
    // Only a showing advert has put up the card, so destroying one in another phase must not
    // withdraw a different advert's card.
    if (m_phase == Phase::Showing)
        AdvertCard::Withdraw();
}

void HouseInterstitialAd::Load() {
    if (m_phase != Phase::Empty)
        return;
    if (!m_sdk->initialized) {
        const AdError error{AdErrorCode::NotInitialized, "the advertising SDK is not initialized"};
        Later([error](HouseInterstitialAd& ad) { ad.OnAdLoadFailedEvent().Raise(error); });
        return;
    }
    m_phase = Phase::Loading;
    Later([](HouseInterstitialAd& ad) { ad.FinishLoad(); }, m_sdk->settings.load_delay);
}

void HouseInterstitialAd::FinishLoad() {
    if (m_sdk->settings.fail_load) {
        m_phase = Phase::Empty;
        OnAdLoadFailedEvent().Raise({AdErrorCode::NoFill, "no advert to serve (injected failure)"});
        return;
    }
    // The phase changes before the event is raised, so a listener may call Show() straight from
    // the loaded report.
    m_phase = Phase::Ready;
    OnAdLoadedEvent().Raise(Info());
}

void HouseInterstitialAd::Show() {
    if (m_phase != Phase::Ready)
        FailDisplay(AdErrorCode::NotReady, "no advert is loaded");
    else if (m_sdk->settings.fail_display)
        FailDisplay(AdErrorCode::DisplayFailed, "the advert could not be shown (injected failure)");
    else if (AdvertCard::IsCoveringScreen())
        FailDisplay(AdErrorCode::DisplayFailed, "another advert is on the screen");
    else
        Display();
}

void HouseInterstitialAd::Display() {
    m_phase = Phase::Showing;
    // The card's callbacks hold a weak reference, so they neither keep the advert alive nor touch
    // it after its destruction.
    const std::weak_ptr<HouseInterstitialAd> self = weak_from_this();
    AdvertCard::Cover(
        [self] {
            if (auto ad = self.lock())
                ad->Close();
        },
        [self] {
            if (auto ad = self.lock())
                ad->Later([](HouseInterstitialAd& shown) { shown.OnAdClickedEvent().Raise(shown.Info()); });
        });
    Later([](HouseInterstitialAd& ad) { ad.OnAdDisplayedEvent().Raise(ad.Info()); });
}

void HouseInterstitialAd::FailDisplay(AdErrorCode code, std::string message) {
    // Only a Ready advert is used up. A Show() during Loading or Showing reports NotReady and
    // leaves the phase alone, so the pending load or the visible card still finishes normally.
    if (m_phase == Phase::Ready)
        m_phase = Phase::Empty;
    const AdError error{code, std::move(message)};
    Later([error](HouseInterstitialAd& ad) { ad.OnAdDisplayFailedEvent().Raise(ad.Info(), error); });
}

void HouseInterstitialAd::Close() {
    m_phase = Phase::Empty;
    Later([](HouseInterstitialAd& ad) { ad.OnAdClosedEvent().Raise(ad.Info()); });
}

void HouseInterstitialAd::Later(std::function<void(HouseInterstitialAd&)> report, double delay) {
    MainThread::Post(
        [self = weak_from_this(), report = std::move(report)] {
            // The locked pointer keeps the advert alive during the report, even if a listener
            // drops the last other reference.
            if (auto ad = self.lock())
                report(*ad);
        },
        delay);
}
