/*
 * Simulates an advertising network with posted callbacks. Initialize stores the key and posts
 * FinishInitialization, which raises either the completed or the failed event. The state, holding
 * the settings and the initialized flag, is shared with each interstitial created.
 * ValidateIntegration checks the key, the flag and the ad-unit ids on demand.
 */
#include "Platform/Services/HouseAdvertisingSdk.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/Core/MainThread.h"

namespace {
bool IsForm(std::string_view text, size_t length, bool (*allowed)(char)) {
    return text.size() == length && std::all_of(text.begin(), text.end(), allowed);
}

// "12ab34cd5" passes; "12AB34CD5" fails, as capitals are not accepted.
bool IsAppKey(std::string_view text) {
    return IsForm(text, 9, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsAdUnitId(std::string_view text) {
    return IsForm(text, 16, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Logs a failed check and passes its result on, so callers can combine results.
bool Check(bool sound, const std::string& problem) {
    if (!sound)
        Log::Warning("Advertising: integration: " + problem);
    return sound;
}
} // namespace

HouseAdvertisingSdk::HouseAdvertisingSdk(AdvertisingSettings settings)
    : m_state(std::make_shared<HouseAdvertisingState>(HouseAdvertisingState{settings, false})) {}

void HouseAdvertisingSdk::Initialize(std::string_view app_key) {
    if (m_initializing || m_state->initialized)
        return;
    m_initializing = true;
    // Copied, since the view's text may be gone when the delay ends.
    m_app_key = std::string(app_key);
    MainThread::Post(m_guard.Guard([this] { FinishInitialization(); }),
                     m_state->settings.initialization_delay);
}

void HouseAdvertisingSdk::FinishInitialization() {
    // Cleared before the events, so a failure listener may call Initialize again.
    m_initializing = false;
    if (m_state->settings.fail_initialization) {
        OnInitializationFailedEvent().Raise(
            {AdErrorCode::InternalError, "initialization failed (injected failure)"});
        return;
    }
    if (!IsAppKey(m_app_key)) {
        OnInitializationFailedEvent().Raise(
            {AdErrorCode::InvalidAppKey, "invalid application key \"" + m_app_key + "\""});
        return;
    }
    // Set before raising, so listeners already see IsInitialized true.
    m_state->initialized = true;
    OnInitializationCompletedEvent().Raise({m_app_key, NETWORK_NAME});
}

std::shared_ptr<InterstitialAd> HouseAdvertisingSdk::CreateInterstitial(std::string ad_unit_id) {
    // Copied here because the next statement moves the string; repeated ids are kept.
    m_ad_unit_ids.push_back(ad_unit_id);
    return std::make_shared<HouseInterstitialAd>(std::move(ad_unit_id), m_state);
}

bool HouseAdvertisingSdk::ValidateIntegration() {
    bool sound = Check(IsAppKey(m_app_key),
                       "the application key \"" + m_app_key + "\" is not 9 lowercase hexadecimal characters");
    // Check stands left of && so it runs, and logs, even when an earlier check failed.
    sound = Check(m_state->initialized, "the SDK is not initialized") && sound;
    sound = Check(!m_ad_unit_ids.empty(), "no interstitial ad unit was created") && sound;
    for (const std::string& id : m_ad_unit_ids)
        sound =
            Check(IsAdUnitId(id), "the ad-unit id \"" + id + "\" is not 16 lowercase letters and digits") &&
            sound;
    if (sound)
        Log::Info("Advertising: integration is valid (" + std::to_string(m_ad_unit_ids.size()) +
                  " ad unit(s))");
    return sound;
}
