#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Services/AdvertisingSdk.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Level/ILevelManager.h"
#include "Tests/Support/FakeAdvertisingSdk.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/RecordingAnalyticsService.h"
#include "Tests/Support/ScopedCurrent.h"

// Stands in for a level scene's manager: raises its event in its creation hook, as the real one.
class TestLevelManager : public Component, public ILevelManager {
    DECLARE_COMPONENT(TestLevelManager);

public:
    void OnCreate() override { OnNewLevelStartedEvent.Raise(); }
};

// A headless world that has opened a scene carrying the services prefab and run its first
// frame, with fakes for the advertising SDK, the analytics service and a fresh preference store.
class AdvertWorld {
public:
    enum SceneIndex { MENU, LEVEL, COPIES };
    // A frame delta exact in binary, so counted seconds add up exactly.
    static constexpr float FRAME = 0.25f;

    AdvertWorld();

    void Step(int frames = 1) { h.Step(frames, FRAME); }
    // Loads a scene at once, outside a frame: the scene-loaded checks run before this returns.
    bool Load(SceneIndex scene) { return h.world().LoadSceneNow(scene); }
    // The pacing manager's seconds since the last advert attempt.
    float CountedSeconds() const;
    // Reports the SDK initialized: the advert manager creates its interstitial and loads it.
    void InitializeSdk() { sdk->CompleteInitialization(); }
    // The advert manager's interstitial; only after InitializeSdk.
    FakeInterstitialAd& Advert() const { return *sdk->Interstitial(0); }
    // Initializes the SDK and finishes the first load.
    void ReadyAdvert();

    Harness h;
    ScopedCurrent<AdvertisingSdk, FakeAdvertisingSdk> sdk;
    ScopedCurrent<AnalyticsService, RecordingAnalyticsService> analytics;
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
};
