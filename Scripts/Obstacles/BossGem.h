#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/Player/IFootSurface.h"

class AudioClip;
class AudioSource;
class BossManager;
class CircleCollider2D;
class PlayerHealth;

// One of the boss's two gems. The first foot touch breaks it: its sound, the report to the boss,
// its collider off, then a shine fades in and the gem gives way to its break effect. A damage to
// the player stops a running break where it is.
class BossGem : public Component, public IFootSurface {
    DECLARE_COMPONENT(BossGem);

public:
    void OnCreate() override;
    void OnFootTouched() override;

private:
    void OnDamageReceivedListener();
    // Restores an unbroken gem; no code calls it, scene data may.
    void EnablePlatform();
    Sequence DestroyPlatformCoroutine();

    Ref<BossManager> m_boss_manager;
    Ref<PlayerHealth> m_player_health;
    Ref<GameObject> m_vfx;
    Ref<GameObject> m_gem;
    Ref<CircleCollider2D> m_circleCollider;
    Ref<GameObject> m_shine;
    int m_gem_index = 0;
    Ref<AudioSource> m_audiosource;
    const AudioClip* m_sfx = nullptr;
    SequenceHandle m_destroy_gem_coroutine;
    Subscription m_damage_received_listener;
};
