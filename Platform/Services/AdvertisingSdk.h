#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Core/Event.h"
#include "Platform/Services/AdvertisingTypes.h"
#include "Platform/Services/InterstitialAd.h"

// The advertising SDK: initialization with the network's application key, then interstitial
// adverts. Listeners are raised on the main thread, never inside the call that causes them.
// Main thread only.
class AdvertisingSdk {
public:
    AdvertisingSdk() = default;
    virtual ~AdvertisingSdk() = default;
    AdvertisingSdk(const AdvertisingSdk&) = delete;
    AdvertisingSdk& operator=(const AdvertisingSdk&) = delete;

    // Starts the SDK with app_key and no user identifier: initialization completed or failed
    // follows. Ignored while initializing or once initialized.
    virtual void Initialize(std::string_view app_key) = 0;
    // True once initialization completed.
    virtual bool IsInitialized() const = 0;
    // A new interstitial advert object for ad_unit_id (no extra configuration); it loads only
    // once the SDK is initialized.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string ad_unit_id) = 0;
    // Checks the integration (application key, ad units, initialization) and logs the result;
    // true when nothing is wrong.
    virtual bool ValidateIntegration() = 0;

    // The listeners of the initialization's two outcomes.
    Event<const SdkConfiguration&>& OnInitializationCompletedEvent() { return m_initialization_completed; }
    Event<const AdError&>& OnInitializationFailedEvent() { return m_initialization_failed; }

    // The process-wide SDK; the house SDK with default settings until the app or a test installs
    // another.
    static AdvertisingSdk& Current();
    // Installs sdk as the current one (null installs the default); returns the previous one.
    static std::unique_ptr<AdvertisingSdk> SetCurrent(std::unique_ptr<AdvertisingSdk> sdk);

private:
    Event<const SdkConfiguration&> m_initialization_completed;
    Event<const AdError&> m_initialization_failed;
};
