#pragma once
#include <string>

// What the advertising SDK reports with a successful initialization.
struct SdkConfiguration {
    std::string app_key;
    std::string network_name;
};

// The advert an interstitial callback is about.
struct AdInfo {
    std::string ad_unit_id;
    std::string network_name;
};

enum class AdErrorCode { InvalidAppKey, NotInitialized, NoFill, NotReady, DisplayFailed, InternalError };

// Why an initialization, a load or a display failed.
struct AdError {
    AdErrorCode code;
    std::string message;
};
