#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Scripts/Level/ILevelManager.h"

// Decides when an interstitial is shown: when a level scene loads, once the player has unlocked
// level 4 and more than SECONDS_THRESHOLD seconds of play have passed since the last attempt.
// The first copy survives scene loads; a copy met in a later scene removes its object.
class InterstitialsManager : public Component {
    DECLARE_COMPONENT(InterstitialsManager);

public:
    static constexpr float SECONDS_THRESHOLD = 120.0f;

    // The live pacing manager, or null.
    static InterstitialsManager* Instance();

    void OnCreate() override;
    void Start() override;

    // Listener of the world's scene-loaded notification.
    void OnSceneLoaded(int scene);
    // Listener of the current level manager's OnNewLevelStartedEvent.
    void OnNewLevelStartedEvent();

private:
    void CheckShowConditions();
    void ShowInterstitial();
    Sequence CountSeconds();

    inline static Ref<InterstitialsManager> s_instance;

    Ref<ILevelManager> level_manager;
    float seconds_since_last_itnerstitial = 0.0f;
    Subscription m_scene_loaded_listener;
    Subscription m_level_started_listener;
};
