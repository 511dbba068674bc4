#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class Animator;
class AudioSource;
class LevelManager;
class PlayerMovementController;

// The cinematic after the boss: its area draws the ball to a spot and plays the final animation,
// whose end ends the level; the boss's death shows the sun.
class EclipseScene : public Component {
    DECLARE_COMPONENT(EclipseScene);

public:
    void StartEclipseScene();
    void OnAnimationFinished();
    void OnTriggerEnter(Collider2D& other) override;

private:
    Sequence StartPlayerAnimation();

    Ref<Animator> m_anim;
    Ref<GameObject> m_player_target_position;
    Ref<AudioSource> m_audio_source;
    Ref<LevelManager> m_levelManager;
    Ref<PlayerMovementController> m_controller;
    bool m_isTriggered = false;
};
