#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"

class Animator;
class AudioClip;
class AudioSource;
class EclipseScene;
class FinalBossThornSpawner;
class MusicManager;
class PlayerHealth;
class PlayerMovementController;

// Runs the boss fight. Each broken gem gets a cinematic: the gem camera shows it, the obstacles on
// its side disappear and the ball is carried back; the second gem kills the boss, the ball is
// carried to its final spot, and the end of the death animation starts the eclipse.
class BossManager : public Component {
    DECLARE_COMPONENT(BossManager);

public:
    void OnCreate() override;
    void ShowBoss();
    // GemIndex 0 is the left gem, any other the right one.
    void OnGemDestroyed(int GemIndex);
    void PlaySFX(const AudioClip* sfx);
    void OnDeathAnimationFInished();

private:
    Sequence StartBoss();
    Sequence GemDestroyedCinematic(int GemIndex);
    void DestroyBoss();
    // The count back to 0 and every obstacle shown again; no code calls it, scene data may.
    void ResetBoss();
    Sequence MovePlayerToFinalPosition();
    Sequence MovePlayerToInitialPosition();
    // The carries' shared steps: input off and undamagable, a wait, the glide, a wait, then back.
    Sequence CarryPlayer(Ref<GameObject> target, float first_wait, float last_wait);
    void OnDamageReceivedListener();

    Ref<AudioSource> m_audio_source;
    Ref<FinalBossThornSpawner> m_bossThorns;
    Ref<Animator> m_animator;
    Ref<GameObject> m_body;
    Ref<GameObject> m_destroy_gem_camera;
    std::vector<Ref<GameObject>> m_gems_positions;
    std::vector<Ref<GameObject>> m_left_obstacles;
    std::vector<Ref<GameObject>> m_right_obstacles;
    Ref<PlayerHealth> m_player_health;
    Ref<PlayerMovementController> m_controller;
    Ref<EclipseScene> m_final_scene;
    Ref<MusicManager> m_musicManager;
    Ref<GameObject> m_player_final_position;
    Ref<GameObject> m_player_initial_position;
    int m_num_gems_destroyed = 0;
    Subscription m_damage_received_listener;
};
