/*
 * Plays the ending in two parts that are triggered separately: StartEclipseScene shows the sun,
 * and the player entering the area starts the ball's glide and the final animation. The level ends
 * only when OnAnimationFinished is called, not when the sequence finishes.
 */
#include "Scripts/EclipseScene.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Level/BallGlide.h"
#include "Scripts/Level/LevelManager.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(EclipseScene) {
    r.Field("m_anim", &EclipseScene::m_anim)
        .Field("m_player_target_position", &EclipseScene::m_player_target_position)
        .Field("m_audio_source", &EclipseScene::m_audio_source)
        .Field("m_levelManager", &EclipseScene::m_levelManager)
        .State("m_controller", &EclipseScene::m_controller)
        .State("m_isTriggered", &EclipseScene::m_isTriggered)
        .Operation("StartEclipseScene", &EclipseScene::StartEclipseScene)
        .Operation("OnAnimationFinished", &EclipseScene::OnAnimationFinished);
}

namespace {
// Seconds between triggering the final animation and playing the sound.
constexpr float SOUND_DELAY = 1.5f;
} // namespace

void EclipseScene::StartEclipseScene() {
    m_anim->SetTrigger("ShowSun");
}

void EclipseScene::OnAnimationFinished() {
    m_levelManager->Endlevel();
}

void EclipseScene::OnTriggerEnter(Collider2D& other) {
    if (m_isTriggered || !other.gameObject().CompareTag("Player"))
        return;
    // If no controller comes back, m_isTriggered stays false and a later entry can try again.
    m_controller = BallToGlide(other.gameObject(), "EclipseScene");
    if (!m_controller)
        return;
    // Set before the sequence starts, so entering again cannot launch a second glide.
    m_isTriggered = true;
    StartSequence(StartPlayerAnimation());
}

Sequence EclipseScene::StartPlayerAnimation() {
    // Input, motion and physics are all taken off the ball before the glide, so that nothing else
    // moves it on the way.
    TouchMovableJoystick::ToggleInput(false);
    StopBall(*m_controller);
    m_controller->Rigidbody()->SetIsKinematic(true);
    co_await GlideBall(m_controller, m_player_target_position);
    GameObject& ball = m_controller->gameObject();
    // Puts the ball exactly on the target, wherever the glide's last step left it.
    ball.SetPosition(m_player_target_position->Position());
    m_anim->SetTrigger("FinalAnimation");
    // Switches off the ball's parent, and the ball with it, once the animation has been triggered.
    ball.Parent()->SetActive(false);
    co_await Seconds(SOUND_DELAY);
    m_audio_source->Play();
}
