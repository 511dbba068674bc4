/*
 * Hands out fake interstitials and raises the SDK's initialization events when a test asks for it.
 */
#include "Tests/Support/FakeAdvertisingSdk.h"

std::shared_ptr<InterstitialAd> FakeAdvertisingSdk::CreateInterstitial(std::string ad_unit_id) {
    auto interstitial = std::make_shared<FakeInterstitialAd>(std::move(ad_unit_id));
    // Kept as a weak pointer, so the fake does not prolong the advert's life.
    m_interstitials.push_back(interstitial);
    return interstitial;
}

bool FakeAdvertisingSdk::ValidateIntegration() {
    ++m_validations;
    return true;
}

void FakeAdvertisingSdk::CompleteInitialization() {
    // Set before the raise, so listeners that ask IsInitialized see true.
    m_initialized = true;
    // The latest key is reported, or an empty one if Initialize was not called.
    const std::string key = m_initialize_calls.empty() ? std::string() : m_initialize_calls.back();
    OnInitializationCompletedEvent().Raise({key, "fake"});
}

void FakeAdvertisingSdk::FailInitialization(AdErrorCode code) {
    m_initialized = false;
    OnInitializationFailedEvent().Raise({code, "initialization failed (test)"});
}
