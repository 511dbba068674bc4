/*
 * Directs the boss fight from the boss's appearance to the final scene. ShowBoss starts the show
 * animation and, later, the thorns. A broken gem arrives through OnGemDestroyed, which plays a
 * camera shot and then either carries the player back to the initial position or, with both gems
 * gone, kills the boss and carries the player to the final one. Both carries share CarryPlayer,
 * which locks input and damage at its start and gives them back at its end.
 * OnDeathAnimationFInished is a registered operation that starts the eclipse scene.
 */
#include "Scripts/Obstacles/BossManager.h"

#include <string>

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Scripts/EclipseScene.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Level/BallGlide.h"
#include "Scripts/MusicManager.h"
#include "Scripts/Obstacles/FinalBossThornSpawner.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(BossManager) {
    using B = BossManager;
    r.Field("m_audio_source", &B::m_audio_source)
        .Field("m_bossThorns", &B::m_bossThorns)
        .Field("m_animator", &B::m_animator)
        .Field("m_body", &B::m_body)
        .Field("m_destroy_gem_camera", &B::m_destroy_gem_camera)
        .Field("m_gems_positions", &B::m_gems_positions)
        .Field("m_left_obstacles", &B::m_left_obstacles)
        .Field("m_right_obstacles", &B::m_right_obstacles)
        .Field("m_player_health", &B::m_player_health)
        .Field("m_controller", &B::m_controller)
        .Field("m_final_scene", &B::m_final_scene)
        .Field("m_musicManager", &B::m_musicManager)
        .Field("m_player_final_position", &B::m_player_final_position)
        .Field("m_player_initial_position", &B::m_player_initial_position)
        .State("m_num_gems_destroyed", &B::m_num_gems_destroyed)
        .Operation("PlaySFX", &B::PlaySFX)
        .Operation("OnDeathAnimationFInished", &B::OnDeathAnimationFInished)
        .Operation("ResetBoss", &B::ResetBoss);
}

namespace {
constexpr float SPAWNER_DELAY = 20.0f;
constexpr float GEM_SHOT_TIME = 1.5f;
// Measured from the start of the carry, which first waits 1 second, so the camera leaves about
// half a second after the glide has begun.
constexpr float GEM_CAMERA_AFTER_CARRY_START = 1.5f;
constexpr int GEMS = 2;
constexpr float INITIAL_CARRY_FIRST_WAIT = 1.0f;
constexpr float INITIAL_CARRY_LAST_WAIT = 1.0f;
constexpr float FINAL_CARRY_FIRST_WAIT = 3.0f;
constexpr float FINAL_CARRY_LAST_WAIT = 14.5f;
} // namespace

void BossManager::OnCreate() {
    m_damage_received_listener =
        m_player_health->on_damage_received_event.Add([this] { OnDamageReceivedListener(); });
    m_body->SetActive(false);
}

void BossManager::ShowBoss() {
    StartSequence(StartBoss());
}

Sequence BossManager::StartBoss() {
    m_animator->SetTrigger("Show");
    co_await Seconds(SPAWNER_DELAY);
    m_bossThorns->StartSpawning();
}

void BossManager::OnGemDestroyed(int GemIndex) {
    ++m_num_gems_destroyed;
    StartSequence(GemDestroyedCinematic(GemIndex));
}

Sequence BossManager::GemDestroyedCinematic(int GemIndex) {
    // An index outside the list does not stop the cinematic: the camera is shown where it last
    // stood.
    if (GemIndex >= 0 && GemIndex < static_cast<int>(m_gems_positions.size()))
        m_destroy_gem_camera->SetPosition(m_gems_positions[GemIndex]->Position());
    else
        Log::Error("BossManager:: No gem position for gem " + std::to_string(GemIndex));
    m_destroy_gem_camera->SetActive(true);
    // Damage stays off past the end of this sequence; CarryPlayer turns it on again when its last
    // wait is over.
    m_player_health->MakePlayerDamagable(false);
    co_await Seconds(GEM_SHOT_TIME);
    // Index 0 clears the left side and any other value the right, so the gems' m_gem_index has to
    // match the sides.
    for (Ref<GameObject>& obstacle : GemIndex == 0 ? m_left_obstacles : m_right_obstacles)
        obstacle->SetActive(false);
    if (m_num_gems_destroyed == GEMS) {
        m_destroy_gem_camera->SetActive(false);
        DestroyBoss();
        co_return;
    }
    // Not awaited, so that the carry and the camera's remaining time run side by side.
    StartSequence(MovePlayerToInitialPosition());
    co_await Seconds(GEM_CAMERA_AFTER_CARRY_START);
    m_destroy_gem_camera->SetActive(false);
}

void BossManager::DestroyBoss() {
    m_animator->SetTrigger("Die");
    m_musicManager->StopMusic();
    StartSequence(MovePlayerToFinalPosition());
}

Sequence BossManager::MovePlayerToFinalPosition() {
    co_await CarryPlayer(m_player_final_position, FINAL_CARRY_FIRST_WAIT, FINAL_CARRY_LAST_WAIT);
}

Sequence BossManager::MovePlayerToInitialPosition() {
    co_await CarryPlayer(m_player_initial_position, INITIAL_CARRY_FIRST_WAIT, INITIAL_CARRY_LAST_WAIT);
}

// Input and damage are off for the glide and both waits: 1 + 1 = 2 seconds of waiting for the
// initial position, 3 + 14.5 = 17.5 for the final one.
Sequence BossManager::CarryPlayer(Ref<GameObject> target, float first_wait, float last_wait) {
    TouchMovableJoystick::ToggleInput(false);
    m_player_health->MakePlayerDamagable(false);
    co_await Seconds(first_wait);
    StopBall(*m_controller);
    co_await GlideBall(m_controller, target);
    StopBall(*m_controller);
    co_await Seconds(last_wait);
    TouchMovableJoystick::ToggleInput(true);
    m_player_health->MakePlayerDamagable(true);
}

void BossManager::PlaySFX(const AudioClip* sfx) {
    m_audio_source->PlayOneShot(sfx);
}

void BossManager::OnDeathAnimationFInished() {
    m_final_scene->StartEclipseScene();
}

// Resets the count and the obstacles; a gem's own objects are restored by BossGem::EnablePlatform,
// not here.
void BossManager::ResetBoss() {
    m_num_gems_destroyed = 0;
    for (auto* obstacles : {&m_left_obstacles, &m_right_obstacles})
        for (Ref<GameObject>& obstacle : *obstacles)
            obstacle->SetActive(true);
}

void BossManager::OnDamageReceivedListener() {
    // Damage during the fight leaves the encounter as it is: broken gems stay broken.
}
