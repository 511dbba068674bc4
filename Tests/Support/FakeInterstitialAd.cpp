/*
 * Stands in for a real interstitial: the test reports each outcome itself, and readiness is set by
 * a completed load and cleared by showing or a failed load.
 */
#include "Tests/Support/FakeInterstitialAd.h"

void FakeInterstitialAd::Show() {
    ++m_shows;
    m_ready = false;
}

void FakeInterstitialAd::CompleteLoad() {
    m_ready = true;
    OnAdLoadedEvent().Raise(Info());
}

void FakeInterstitialAd::FailLoad(AdErrorCode code) {
    m_ready = false;
    OnAdLoadFailedEvent().Raise({code, "load failed (test)"});
}

void FakeInterstitialAd::FailDisplay(AdErrorCode code) {
    OnAdDisplayFailedEvent().Raise(Info(), {code, "display failed (test)"});
}
