#include "Scripts/Level/LevelManager.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Scripts/Analytics/GameEvents.h"
#include "Scripts/CinematicIntro.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/JumpLevelTransition.h"
#include "Scripts/Level/LevelBound.h"
#include "Scripts/Level/LevelEnder.h"
#include "Scripts/MusicManager.h"
#include "Scripts/Player/PlayerData.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Scripts/Player/PlayerMovementController.h"
#include "Scripts/UI/SceneTransitions.h"

REGISTER_COMPONENT(LevelManager) {
    r.Field("m_Level", &LevelManager::m_Level)
        .Optional("m_checkpoint", &LevelManager::m_checkpoint)
        .Field("m_starting_point", &LevelManager::m_starting_point)
        .Field("m_jump_off", &LevelManager::m_jump_off)
        .Field("m_jump_level_animation", &LevelManager::m_jump_level_animation)
        .Field("m_jump_on", &LevelManager::m_jump_on)
        .Field("m_jump_on_level_animation", &LevelManager::m_jump_on_level_animation)
        .Field("m_delay_after_end_level_jump", &LevelManager::m_delay_after_end_level_jump)
        .State("m_SceneTransitions", &LevelManager::m_SceneTransitions)
        .State("m_player_health", &LevelManager::m_player_health)
        .State("m_player_movement_controller", &LevelManager::m_player_movement_controller)
        .State("m_LevelEnder", &LevelManager::m_LevelEnder)
        .State("m_Player", &LevelManager::m_Player)
        .State("m_MusicManager", &LevelManager::m_MusicManager)
        .State("m_start_time", &LevelManager::m_start_time)
        .Operation("Endlevel", &LevelManager::Endlevel)
        .Operation("GoToNextLevel", &LevelManager::GoToNextLevel)
        .Operation("ResetLevel", &LevelManager::ResetLevel)
        .Validate(&LevelManager::ValidateLevelNumber);
}

// The next level is m_Level + 1 and the saved progress counts in m_Level: a number that is not
// the scene's own index leads the end to a scene that does not exist.
void LevelManager::ValidateLevelNumber(const LevelManager& manager, ValidationErrors& errors) {
    const int level = manager.m_Level;
    const SceneContext& scene = errors.scene;
    if (level < 0 || level >= scene.scene_count)
        errors.Add("m_Level", "is " + std::to_string(level) + ", outside the scene list (0 to " +
                                  std::to_string(scene.scene_count - 1) + ")");
    else if (scene.index >= 0 && level != scene.index)
        errors.Add("m_Level", "is " + std::to_string(level) + " in scene " + std::to_string(scene.index) +
                                  "; it must be the scene's index");
    else if (scene.index < 0)
        errors.Warn("m_Level",
                    "is " + std::to_string(level) + " and cannot be checked in a scene opened from a file");
}

namespace {
// The jump-on: from the fade-in to the figure's jump, and from the jump to the real player.
constexpr float JUMP_ON_DELAY = 1.0f;
constexpr float JUMP_ON_DURATION = 1.1f;
// The reset's steps: the fade-out at 0.5 s, the respawn behind the cover at 1.2 s, the fade-in at
// 1.9 s. Moving platforms return to their start at the same 1.2 s.
constexpr float RESET_FADE_OUT_DELAY = 0.5f;
constexpr float RESET_RESPAWN_DELAY = 0.7f;
constexpr float RESET_FADE_IN_DELAY = 0.7f;
// The scene load: the wait before the cover, for the next level and for the main menu, and the
// cover's own time.
constexpr float NEXT_LEVEL_LOAD_DELAY = 2.0f;
constexpr float MAIN_MENU_LOAD_DELAY = 0.5f;
constexpr float END_COVER_DURATION = 2.0f;
} // namespace

// A level scene must hold these; without one the manager says which and stays idle.
bool LevelManager::HasRequiredSceneContent() {
    const char* missing = nullptr;
    if (!Scene::FindFirstObjectByType<LevelEnder>())
        missing = "an active LevelEnder";
    else if (!Scene::FindFirstObjectByType<MusicManager>())
        missing = "an active MusicManager";
    else if (!Scene::FindFirstObjectByType<SceneTransitions>())
        missing = "an active SceneTransitions";
    else if (PlayerHealth* health = Scene::FindFirstObjectByType<PlayerHealth>(true);
             !health || !health->gameObject().Parent())
        missing = "a PlayerHealth under a player root";
    else if (!Scene::FindFirstObjectByType<PlayerMovementController>(true))
        missing = "a PlayerMovementController";
    if (!missing)
        return true;
    Log::Error(std::string("LevelManager: the level needs ") + missing + " to run");
    return false;
}

void LevelManager::OnCreate() {
    if (!HasRequiredSceneContent()) {
        SetEnabled(false);
        return;
    }
    m_LevelEnder = Scene::FindFirstObjectByType<LevelEnder>();
    m_player_health = Scene::FindFirstObjectByType<PlayerHealth>(true);
    m_player_movement_controller = Scene::FindFirstObjectByType<PlayerMovementController>(true);
    m_Player = m_player_health->gameObject().Parent();
    m_MusicManager = Scene::FindFirstObjectByType<MusicManager>();
    if (IsCheckpointReached())
        Ball().SetPosition(m_checkpoint->Position());
    m_SceneTransitions = Scene::FindFirstObjectByType<SceneTransitions>();
    if (m_jump_on)
        StartSequence(StartLevelAnimation());
    else
        m_SceneTransitions->FadeIn();
    // NOTE: raised before the platform reports the scene loaded, so the advert pacing, which
    // subscribes on that report, never hears it and checks by itself.
    OnNewLevelStartedEvent.Raise();
}

void LevelManager::Start() {
    if (PlayerData::HighestLevel() < m_Level)
        PlayerData::SetHighestLevel(m_Level);
    // With the jump-on, the start sequence turns input on; where an opening cinematic plays, its
    // end does.
    if (PlayerData::HighestLevel() > 1 && !m_jump_on && !IsOpeningPlaying())
        TouchMovableJoystick::ToggleInput(true);
    AddListeners();
    GameEvents::SendLevelStartedEvent(m_Level);
    m_start_time = Time::TimeSinceStart();
    m_ground_bounds = LevelBound::OfGround();
}

void LevelManager::FixedUpdate() {
    if (m_ground_bounds && LevelBound::IsOutside(*m_ground_bounds, Ball().Position()))
        m_player_health->ReceiveDamage();
}

bool LevelManager::IsOpeningPlaying() {
    const CinematicIntro* opening = Scene::FindFirstObjectByType<CinematicIntro>();
    return opening && opening->IsPlaying();
}

void LevelManager::AddListeners() {
    m_damage_received_listener =
        m_player_health->on_damage_received_event.Add([this] { OnDamageReceivedListener(); });
    m_level_ended_listener = m_LevelEnder->on_level_ended.Add([this] { OnLevelEnded(); });
}

void LevelManager::RemoveListeners() {
    m_damage_received_listener.Reset();
    m_level_ended_listener.Reset();
}

Sequence LevelManager::StartLevelAnimation() {
    m_Player->SetActive(false);
    TouchMovableJoystick::ToggleInput(false);
    m_SceneTransitions->FadeIn();
    co_await Seconds(JUMP_ON_DELAY);
    // The figure lands where the real player appears: the checkpoint, if the ball starts there.
    const Vector3 ball = Ball().Position();
    GameObject& figure = m_jump_on_level_animation->gameObject();
    figure.SetPosition({ball.x, ball.y, figure.Position().z});
    m_jump_on_level_animation->JumpOnToLevel();
    co_await Seconds(JUMP_ON_DURATION);
    TouchMovableJoystick::ToggleInput(true);
    m_MusicManager->StartMusic();
    m_Player->SetActive(true);
    m_jump_on_level_animation->HideSprite();
}

// The player health has already played its sound and frozen the ball.
void LevelManager::OnDamageReceivedListener() {
    GameEvents::SendPlayerDiedEvent(m_Level);
    StartSequence(ResetLevelCoroutine());
}

void LevelManager::ResetLevel() {
    StartSequence(ResetLevelCoroutine());
}

// The player is not damagable from the damage to the end, so no second reset can start meanwhile.
Sequence LevelManager::ResetLevelCoroutine() {
    TouchMovableJoystick::ToggleInput(false);
    m_player_health->MakePlayerDamagable(false);
    co_await Seconds(RESET_FADE_OUT_DELAY);
    m_SceneTransitions->FadeOut();
    co_await Seconds(RESET_RESPAWN_DELAY);
    RespawnPlayer();
    co_await Seconds(RESET_FADE_IN_DELAY);
    OnLevelResetEvent.Raise();
    m_SceneTransitions->FadeIn();
    TouchMovableJoystick::ToggleInput(true);
    m_player_health->MakePlayerDamagable(true);
}

void LevelManager::RespawnPlayer() {
    m_player_movement_controller->EnablePlayerMovement();
    // A hazard or a platform may have made the ball a child of its own object.
    Ball().SetParent(m_Player);
    Ball().SetPosition(RespawnPosition());
}

Vector3 LevelManager::RespawnPosition() const {
    return IsCheckpointReached() ? m_checkpoint->Position() : m_starting_point->Position();
}

void LevelManager::Endlevel() {
    OnLevelEnded();
}

void LevelManager::OnLevelEnded() {
    // From the start hook: resets count, pauses do not.
    GameEvents::SendLevelCompletedEvent(m_Level, Time::TimeSinceStart() - m_start_time);
    // Saved now rather than after the jump-off: a game closed during the end keeps the level.
    SaveProgress();
    m_MusicManager->StopMusic();
    StartSequence(EndLevelAnimation());
}

Sequence LevelManager::EndLevelAnimation() {
    if (m_jump_off) {
        // The figure leaves in the player's place, so the player goes.
        m_Player->SetActive(false);
        m_jump_level_animation->JumpOffFromLevel();
    }
    co_await Seconds(m_delay_after_end_level_jump);
    GoToNextLevel();
}

// Saving twice, at the end event and in the next-level step, unlocks no more than once.
void LevelManager::SaveProgress() {
    PlayerData::SetCurrentCheckpointLevel(0);
    // Replaying an earlier level unlocks nothing.
    if (PlayerData::HighestLevel() == m_Level && PlayerData::HighestLevel() != LAST_LEVEL)
        PlayerData::SetHighestLevel(PlayerData::HighestLevel() + 1);
}

void LevelManager::GoToNextLevel() {
    SaveProgress();
    const int next = m_Level + 1;
    if (next == static_cast<int>(World::Current().SceneList().size())) {
        StartSequence(LoadScene(MAIN_MENU_SCENE, MAIN_MENU_LOAD_DELAY, true));
    } else {
        m_Level = next;
        StartSequence(LoadScene(next, NEXT_LEVEL_LOAD_DELAY, true));
    }
}

Sequence LevelManager::LoadScene(int scene_index, float delay, bool levelCompleted) {
    // From now on damage and the end event no longer reach the manager.
    RemoveListeners();
    co_await Seconds(delay);
    if (levelCompleted)
        m_SceneTransitions->EndLevel();
    else
        m_SceneTransitions->FadeOut();
    co_await Seconds(END_COVER_DURATION);
    World::Current().LoadScene(scene_index);
}

bool LevelManager::IsCheckpointReached() const {
    return PlayerData::CurrentCheckpointLevel() == m_Level && m_checkpoint;
}

GameObject& LevelManager::Ball() const {
    return m_player_movement_controller->gameObject();
}
