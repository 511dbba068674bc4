#pragma once
#include <functional>
#include <memory>

#include "Platform/Services/AdvertisingSettings.h"
#include "Platform/Services/InterstitialAd.h"

// What a house interstitial reads of its SDK.
struct HouseAdvertisingState {
    AdvertisingSettings settings;
    bool initialized = false;
};

// An interstitial of the house SDK: loads after a delay and shows the advert card, whose close
// button ends it. Its information never changes, so it never reports info changed.
class HouseInterstitialAd final : public InterstitialAd,
                                  public std::enable_shared_from_this<HouseInterstitialAd> {
public:
    // The network its AdInfo names.
    static constexpr const char* NETWORK_NAME = "house";

    // Made by HouseAdvertisingSdk::CreateInterstitial: reports need it owned by a shared_ptr.
    HouseInterstitialAd(std::string ad_unit_id, std::shared_ptr<const HouseAdvertisingState> sdk);
    // Takes its card off the screen if it is shown.
    ~HouseInterstitialAd() override;

    void Load() override;
    bool IsReady() const override { return m_phase == Phase::Ready; }
    void Show() override;

private:
    enum class Phase { Empty, Loading, Ready, Showing };

    void FinishLoad();
    void Display();
    void FailDisplay(AdErrorCode code, std::string message);
    void Close();
    AdInfo Info() const { return {AdUnitId(), NETWORK_NAME}; }
    // Runs report on the main thread after delay unscaled seconds, if this advert still exists.
    void Later(std::function<void(HouseInterstitialAd&)> report, double delay = 0.0);

    std::shared_ptr<const HouseAdvertisingState> m_sdk;
    Phase m_phase = Phase::Empty;
};
