#include "Scripts/Ads/InterstitialsManager.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Scripts/Ads/AdManager.h"
#include "Scripts/Player/PlayerData.h"

REGISTER_COMPONENT(InterstitialsManager) {
    r.State("level_manager", &InterstitialsManager::level_manager)
        .State("seconds_since_last_itnerstitial", &InterstitialsManager::seconds_since_last_itnerstitial);
}

namespace {
// Adverts start once level 4 is unlocked.
constexpr int32_t LAST_LEVEL_WITHOUT_ADVERTS = 3;
} // namespace

InterstitialsManager* InterstitialsManager::Instance() {
    return s_instance.Get();
}

void InterstitialsManager::OnCreate() {
    if (s_instance) {
        Scene::Destroy(&gameObject());
        return;
    }
    s_instance = this;
    World::Current().DontDestroyOnLoad(&gameObject());
}

void InterstitialsManager::Start() {
    m_scene_loaded_listener = World::Current().sceneLoaded.Add([this](int scene) { OnSceneLoaded(scene); });
    StartSequence(CountSeconds());
}

Sequence InterstitialsManager::CountSeconds() {
    for (;;) {
        co_await EndOfFrame();
        // While the time scale is 0 (an advert, the pause menu) this adds nothing.
        seconds_since_last_itnerstitial += Time::DeltaTime();
    }
}

void InterstitialsManager::OnSceneLoaded(int) {
    m_level_started_listener.Reset();
    level_manager = Scene::FindFirstObjectByType<ILevelManager>();
    if (!level_manager)
        return;
    m_level_started_listener =
        level_manager->OnNewLevelStartedEvent.Add([this] { OnNewLevelStartedEvent(); });
    // NOTE: the level manager raised its event in its creation hook, before this listener existed.
    CheckShowConditions();
}

void InterstitialsManager::OnNewLevelStartedEvent() {
    CheckShowConditions();
}

void InterstitialsManager::CheckShowConditions() {
    if (PlayerData::HighestLevel() > LAST_LEVEL_WITHOUT_ADVERTS &&
        seconds_since_last_itnerstitial > SECONDS_THRESHOLD)
        ShowInterstitial();
}

void InterstitialsManager::ShowInterstitial() {
    // Reset even when no advert is ready, so the next attempt waits another full interval.
    seconds_since_last_itnerstitial = 0.0f;
    if (AdManager* ads = AdManager::Instance())
        ads->ShowInterstitial();
}
