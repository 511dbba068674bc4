#pragma once
#include <optional>

#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/Level/ILevelManager.h"

struct ValidationErrors;

class JumpLevelTransition;
class LevelEnder;
class MusicManager;
class PlayerHealth;
class PlayerMovementController;
class SceneTransitions;

// Runs one level scene from its start to the load of the next scene: places the ball at the
// reached checkpoint, plays the jump-on, resets the player after damage, and at the statue's end
// event reports the completion, plays the jump-off, saves progress and loads the next scene.
// Its scene index equals m_Level. OnNewLevelStartedEvent comes from ILevelManager.
class LevelManager : public Component, public ILevelManager {
    DECLARE_COMPONENT(LevelManager);

public:
    // The level with the boss; finishing it unlocks nothing more.
    static constexpr int LAST_LEVEL = 13;
    static constexpr int MAIN_MENU_SCENE = 0;

    // Raised at the end of each reset, just before the fade-in.
    Event<> OnLevelResetEvent;

    // Ends the level as if the statue's end event had arrived (the eclipse cinematic calls it).
    void Endlevel();
    // Saves progress and starts loading the next scene.
    void GoToNextLevel();
    // Starts the reset without reporting a death.
    void ResetLevel();
    // Where a reset puts the ball now: the reached checkpoint, else the starting point.
    Vector3 RespawnPosition() const;

    void OnCreate() override;
    void Start() override;
    // A ball out of the world (LevelBound) counts as damaged, as on thorns: the reset brings it back.
    void FixedUpdate() override;

private:
    static bool HasRequiredSceneContent();
    static bool IsOpeningPlaying();
    static void ValidateLevelNumber(const LevelManager& manager, ValidationErrors& errors);
    void AddListeners();
    void RemoveListeners();
    void OnDamageReceivedListener();
    void OnLevelEnded();
    Sequence StartLevelAnimation();
    Sequence ResetLevelCoroutine();
    // Takes the ball back to the player root and to the checkpoint or the starting point.
    void RespawnPlayer();
    Sequence EndLevelAnimation();
    // Clears the checkpoint level and unlocks the next level when this one was the highest.
    void SaveProgress();
    Sequence LoadScene(int scene_index, float delay, bool levelCompleted);
    // The saved checkpoint is this level's and the level has one.
    bool IsCheckpointReached() const;
    GameObject& Ball() const;

    int m_Level = 0;
    Ref<GameObject> m_checkpoint; // empty in a level without a checkpoint
    Ref<GameObject> m_starting_point;
    bool m_jump_off = true;
    Ref<JumpLevelTransition> m_jump_level_animation;
    bool m_jump_on = true;
    Ref<JumpLevelTransition> m_jump_on_level_animation;
    float m_delay_after_end_level_jump = 1.0f; // seconds
    Ref<SceneTransitions> m_SceneTransitions;
    Ref<PlayerHealth> m_player_health;
    Ref<PlayerMovementController> m_player_movement_controller;
    Ref<LevelEnder> m_LevelEnder;
    Ref<GameObject> m_Player; // the player root, parent of the ball
    Ref<MusicManager> m_MusicManager;
    float m_start_time = 0.0f; // the scaled clock at the start hook
    Subscription m_damage_received_listener;
    Subscription m_level_ended_listener;
    std::optional<Rect> m_ground_bounds; // none in a level without ground
};
