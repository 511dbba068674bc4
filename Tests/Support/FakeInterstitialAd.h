#pragma once
#include "Platform/Services/InterstitialAd.h"

// An interstitial for tests: counts the calls, and the test reports each step by hand; the
// reports raise the listeners at once.
class FakeInterstitialAd final : public InterstitialAd {
public:
    using InterstitialAd::InterstitialAd;

    void Load() override { ++m_loads; }
    bool IsReady() const override { return m_ready; }
    void Show() override;

    int LoadCount() const { return m_loads; }
    int ShowCount() const { return m_shows; }
    AdInfo Info() const { return {AdUnitId(), "fake"}; }

    // Makes the advert ready and reports loaded.
    void CompleteLoad();
    void FailLoad(AdErrorCode code = AdErrorCode::NoFill);
    void ReportDisplayed() { OnAdDisplayedEvent().Raise(Info()); }
    void FailDisplay(AdErrorCode code = AdErrorCode::DisplayFailed);
    void ReportClicked() { OnAdClickedEvent().Raise(Info()); }
    void ReportClosed() { OnAdClosedEvent().Raise(Info()); }
    void ReportInfoChanged() { OnAdInfoChangedEvent().Raise(Info()); }

private:
    int m_loads = 0;
    int m_shows = 0;
    bool m_ready = false;
};
