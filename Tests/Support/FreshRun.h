#pragma once
#include "Platform/Core/Random.h"
#include "Platform/Services/AdvertisingSdk.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/HouseAdvertisingSdk.h"
#include "Platform/Services/LocalAnalyticsService.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Tests/Support/ScopedCurrent.h"

// What a fresh process starts a run with, for runs that must not see an earlier one in the same
// process: no saved data, services not yet started, the same random seed, the joystick's input
// switched on (a level's end switches it off for the whole process).
class FreshRun {
public:
    FreshRun() : m_analytics(LocalAnalyticsSettings()) {
        Random::InitState(0);
        TouchMovableJoystick::ToggleInput(true);
    }

private:
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> m_store;
    ScopedCurrent<AnalyticsService, LocalAnalyticsService> m_analytics;
    ScopedCurrent<AdvertisingSdk, HouseAdvertisingSdk> m_advertising;
};
