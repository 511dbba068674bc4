/*
 * Runs the interstitial's whole cycle through SDK callbacks. Start subscribes to the two
 * initialization results and starts the SDK; success creates the advert, hooks up its events and
 * requests the first load. A show freezes the time scale and raises m_is_showing, and both are
 * undone when the advert closes or fails to display. Closing also requests the next advert, which
 * keeps the cycle going. interstitialAd stays null until initialization succeeds, so the public
 * methods check for that state before they use it.
 */
#include "Scripts/Ads/AdManager.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Services/AdvertisingSdk.h"
#include "Scripts/Ads/AdConfig.h"
#include "Scripts/Menu/MenuButton.h"

REGISTER_COMPONENT(AdManager) {
    r.State("is_initialized", &AdManager::is_initialized)
        .State("m_is_showing", &AdManager::m_is_showing)
        .Operation("ShowInterstitial", &AdManager::ShowInterstitial)
        .Operation("LoadInterstitial", &AdManager::LoadInterstitial)
        .Operation("VerifySetup", &AdManager::VerifySetup);
}

AdManager* AdManager::Instance() {
    return s_instance.Get();
}

void AdManager::OnCreate() {
    // Returning before the assignment below leaves s_instance on the first copy and keeps the
    // duplicate out of DontDestroyOnLoad.
    if (s_instance) {
        Scene::Destroy(&gameObject());
        return;
    }
    s_instance = this;
    World::Current().DontDestroyOnLoad(&gameObject());
}

void AdManager::Start() {
    AdvertisingSdk& sdk = AdvertisingSdk::Current();
    // Both results are subscribed to before Initialize is called, so neither can arrive without a
    // listener.
    m_sdk_listeners.push_back(sdk.OnInitializationCompletedEvent().Add(
        [this](const SdkConfiguration& configuration) { SdkInitializationCompletedEvent(configuration); }));
    m_sdk_listeners.push_back(sdk.OnInitializationFailedEvent().Add(
        [this](const AdError& error) { SdkInitializationFailedEvent(error); }));
    sdk.Initialize(AdConfig::AppKey());
}

void AdManager::ShowInterstitial() {
    // The flag is tested first because interstitialAd is null until the completion handler has
    // run; swapping the two tests would dereference null.
    if (!is_initialized || !interstitialAd->IsReady())
        return;
    // The freeze and the flag come before Show, so a close or display failure reported from within
    // Show still has the last word. Set afterwards, they would leave the game stopped with no
    // advert to close.
    Time::SetTimeScale(0.0f);
    m_is_showing = true;
    interstitialAd->Show();
}

void AdManager::LoadInterstitial() {
    // Reachable before initialization because the debug operation can be called at any time; the
    // call from the completion handler comes after the advert is created.
    if (!interstitialAd) {
        Log::Warning("AdManager: no interstitial to load before the advertising SDK is initialized");
        return;
    }
    interstitialAd->Load();
}

void AdManager::VerifySetup() {
    AdvertisingSdk::Current().ValidateIntegration();
}

void AdManager::SdkInitializationCompletedEvent(const SdkConfiguration&) {
    is_initialized = true;
    interstitialAd =
        AdvertisingSdk::Current().CreateInterstitial(std::string(AdConfig::InterstitalAdUnitId()));
    // The listeners go on before the first load is requested, so its result cannot be missed.
    AddInterstitialListeners();
    LoadInterstitial();
}

// NOTE: there is no retry; no advert is shown in this run.
void AdManager::SdkInitializationFailedEvent(const AdError&) {
    is_initialized = false;
}

void AdManager::AddInterstitialListeners() {
    InterstitialAd& ad = *interstitialAd;
    // The handlers capture this, so their subscriptions are held by the component itself rather
    // than by a local that ends with this call.
    auto& listeners = m_interstitial_listeners;
    listeners.push_back(
        ad.OnAdLoadedEvent().Add([this](const AdInfo& i) { InterstitialOnAdLoadedEvent(i); }));
    listeners.push_back(
        ad.OnAdLoadFailedEvent().Add([this](const AdError& e) { InterstitialOnAdLoadFailedEvent(e); }));
    listeners.push_back(
        ad.OnAdDisplayedEvent().Add([this](const AdInfo& i) { InterstitialOnAdDisplayedEvent(i); }));
    listeners.push_back(ad.OnAdDisplayFailedEvent().Add(
        [this](const AdInfo& i, const AdError& e) { InterstitialOnAdDisplayFailedEvent(i, e); }));
    listeners.push_back(
        ad.OnAdClickedEvent().Add([this](const AdInfo& i) { InterstitialOnAdClickedEvent(i); }));
    listeners.push_back(
        ad.OnAdClosedEvent().Add([this](const AdInfo& i) { InterstitialOnAdClosedEvent(i); }));
    listeners.push_back(
        ad.OnAdInfoChangedEvent().Add([this](const AdInfo& i) { InterstitialOnAdInfoChangedEvent(i); }));
}

// Loads, displays, clicks and info changes need nothing of the game. A failed load leaves no
// advert ready, so the next show does nothing.
void AdManager::InterstitialOnAdLoadedEvent(const AdInfo&) {}
void AdManager::InterstitialOnAdLoadFailedEvent(const AdError&) {}
void AdManager::InterstitialOnAdDisplayedEvent(const AdInfo&) {}

// NOTE: no new advert is requested after a failed display.
void AdManager::InterstitialOnAdDisplayFailedEvent(const AdInfo&, const AdError&) {
    // A failed display must undo the freeze made by ShowInterstitial, or the time scale would stay
    // at 0.
    ResumeUnlessPaused();
}

void AdManager::InterstitialOnAdClickedEvent(const AdInfo&) {}

void AdManager::InterstitialOnAdClosedEvent(const AdInfo&) {
    ResumeUnlessPaused();
    LoadInterstitial();
}

void AdManager::InterstitialOnAdInfoChangedEvent(const AdInfo&) {}

// A pause menu opened over the advert (the back button) keeps the game stopped after it.
void AdManager::ResumeUnlessPaused() {
    // Cleared even if the pause menu keeps time stopped: the flag tracks the advert, not the
    // pause.
    m_is_showing = false;
    // A scene without a MenuButton counts as not paused. Time resumes at 1, not at the scale in
    // force before the show.
    const MenuButton* pause = Scene::FindFirstObjectByType<MenuButton>();
    if (!pause || !pause->IsPaused())
        Time::SetTimeScale(1.0f);
}
