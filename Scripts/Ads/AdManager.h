#pragma once
#include <memory>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Services/AdvertisingTypes.h"
#include "Platform/Services/InterstitialAd.h"

// Wraps the advertising SDK for the whole run: initializes it, keeps one interstitial loaded and
// pauses the game while an advert is on screen. The first copy survives scene loads; a copy met
// in a later scene removes its object.
class AdManager : public Component {
    DECLARE_COMPONENT(AdManager);

public:
    // The live advert manager, or null.
    static AdManager* Instance();

    // Shows the loaded advert, pausing the game, when the SDK is initialized and one is ready.
    void ShowInterstitial();
    // From a show until the advert is closed or fails to display.
    bool IsShowingInterstitial() const { return m_is_showing; }
    // Requests an advert; a debug control's operation.
    void LoadInterstitial();
    // Has the SDK check its integration and log the result; a debug control's operation.
    void VerifySetup();

    void OnCreate() override;
    void Start() override;

private:
    void SdkInitializationCompletedEvent(const SdkConfiguration& configuration);
    void SdkInitializationFailedEvent(const AdError& error);
    void InterstitialOnAdLoadedEvent(const AdInfo& info);
    void InterstitialOnAdLoadFailedEvent(const AdError& error);
    void InterstitialOnAdDisplayedEvent(const AdInfo& info);
    void InterstitialOnAdDisplayFailedEvent(const AdInfo& info, const AdError& error);
    void InterstitialOnAdClickedEvent(const AdInfo& info);
    void InterstitialOnAdClosedEvent(const AdInfo& info);
    void InterstitialOnAdInfoChangedEvent(const AdInfo& info);
    void AddInterstitialListeners();
    void ResumeUnlessPaused();

    inline static Ref<AdManager> s_instance;

    std::shared_ptr<InterstitialAd> interstitialAd;
    bool is_initialized = false;
    bool m_is_showing = false;
    std::vector<Subscription> m_sdk_listeners;
    std::vector<Subscription> m_interstitial_listeners;
};
