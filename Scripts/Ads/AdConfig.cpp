/*
 * Hands out the advertising identifiers held in the build settings, unchanged.
 */
#include "Scripts/Ads/AdConfig.h"

#include "BuildSettings.h"

std::string_view AdConfig::AppKey() {
    return BuildSettings::AD_APP_KEY;
}

std::string_view AdConfig::InterstitalAdUnitId() {
    return BuildSettings::AD_UNIT_ID;
}
