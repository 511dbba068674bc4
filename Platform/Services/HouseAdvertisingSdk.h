#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Services/AdvertisingSdk.h"
#include "Platform/Services/AdvertisingSettings.h"
#include "Platform/Services/CallbackGuard.h"
#include "Platform/Services/HouseInterstitialAd.h"

// Our advertising SDK, serving a house advert with no network: initialization and loads
// complete after the settings' delays, and any step can be made to fail.
class HouseAdvertisingSdk final : public AdvertisingSdk {
public:
    // The network its SdkConfiguration names.
    static constexpr const char* NETWORK_NAME = HouseInterstitialAd::NETWORK_NAME;

    // Settings may change later through Settings().
    explicit HouseAdvertisingSdk(AdvertisingSettings settings = {});

    // Fails with InvalidAppKey unless app_key is 9 lowercase hexadecimal characters.
    void Initialize(std::string_view app_key) override;
    bool IsInitialized() const override { return m_state->initialized; }
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string ad_unit_id) override;
    // Also checks each ad-unit id is 16 lowercase letters and digits.
    bool ValidateIntegration() override;

    // The settings, which apply from the next call on.
    AdvertisingSettings& Settings() { return m_state->settings; }

private:
    void FinishInitialization();

    std::shared_ptr<HouseAdvertisingState> m_state;
    std::string m_app_key;
    bool m_initializing = false;
    std::vector<std::string> m_ad_unit_ids;
    CallbackGuard m_guard;
};
