#pragma once
#include <string_view>

// The advertising settings of the build.
class AdConfig {
public:
    AdConfig() = delete;

    // The advertising network's application key: 9 lowercase hexadecimal characters.
    static std::string_view AppKey();
    // The interstitial ad unit: 16 lowercase letters and digits.
    static std::string_view InterstitalAdUnitId();
};
