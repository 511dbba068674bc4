/*
 * Holds the process-wide SDK in a lazily created slot that is never left null, so Current can
 * dereference it.
 */
#include "Platform/Services/AdvertisingSdk.h"

#include "Platform/Services/HouseAdvertisingSdk.h"

namespace {
std::unique_ptr<AdvertisingSdk>& CurrentSlot() {
    static std::unique_ptr<AdvertisingSdk> current = std::make_unique<HouseAdvertisingSdk>();
    return current;
}
} // namespace

AdvertisingSdk& AdvertisingSdk::Current() {
    return *CurrentSlot();
}

std::unique_ptr<AdvertisingSdk> AdvertisingSdk::SetCurrent(std::unique_ptr<AdvertisingSdk> sdk) {
    if (!sdk)
        sdk = std::make_unique<HouseAdvertisingSdk>();
    // After the swap sdk holds the previous instance, now the caller's.
    std::swap(sdk, CurrentSlot());
    return sdk;
}
