#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Services/AdvertisingSdk.h"
#include "Tests/Support/FakeInterstitialAd.h"

// The advertising SDK for tests: keeps every call, and the test reports the initialization by
// hand; the reports raise the listeners at once.
class FakeAdvertisingSdk final : public AdvertisingSdk {
public:
    void Initialize(std::string_view app_key) override { m_initialize_calls.emplace_back(app_key); }
    bool IsInitialized() const override { return m_initialized; }
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string ad_unit_id) override;
    bool ValidateIntegration() override;

    void CompleteInitialization();
    void FailInitialization(AdErrorCode code = AdErrorCode::InternalError);

    // The application keys of every Initialize call.
    const std::vector<std::string>& InitializeCalls() const { return m_initialize_calls; }
    int ValidationCount() const { return m_validations; }
    size_t InterstitialCount() const { return m_interstitials.size(); }
    // The index-th interstitial created, or null once its owner let it go.
    std::shared_ptr<FakeInterstitialAd> Interstitial(size_t index) const {
        return m_interstitials.at(index).lock();
    }

private:
    bool m_initialized = false;
    int m_validations = 0;
    std::vector<std::string> m_initialize_calls;
    std::vector<std::weak_ptr<FakeInterstitialAd>> m_interstitials;
};
