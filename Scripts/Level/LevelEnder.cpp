#include "Scripts/Level/LevelEnder.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/ParticleSystem.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Level/BallGlide.h"
#include "Scripts/Level/LevelManager.h"
#include "Scripts/Player/LegsAnimation.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(LevelEnder) {
    r.Optional("levelManager", &LevelEnder::levelManager)
        .Field("m_player_final_position", &LevelEnder::m_player_final_position)
        .Field("m_do_leg_animation", &LevelEnder::m_do_leg_animation)
        .Field("m_do_talisman_animation", &LevelEnder::m_do_talisman_animation)
        .Field("m_legs_animation", &LevelEnder::m_legs_animation)
        .Field("m_audioSource", &LevelEnder::m_audioSource)
        .Field("m_audioSource_free", &LevelEnder::m_audioSource_free)
        .Field("m_leg_inserted_sound", &LevelEnder::m_leg_inserted_sound)
        .Field("m_free_sfx", &LevelEnder::m_free_sfx)
        .Field("m_dark_eye", &LevelEnder::m_dark_eye)
        .Field("m_good_eye", &LevelEnder::m_good_eye)
        .Field("m_dark_Aura", &LevelEnder::m_dark_Aura)
        .Field("m_explotion", &LevelEnder::m_explotion)
        .Field("m_talisman", &LevelEnder::m_talisman)
        .Field("m_camera", &LevelEnder::m_camera)
        .State("playerMovementController", &LevelEnder::playerMovementController)
        .State("m_end_sequence_started", &LevelEnder::m_end_sequence_started)
        .State("m_move_player_to_statue_coroutine", &LevelEnder::m_move_player_to_statue_coroutine);
}

namespace {
// How long the leg takes to enter the statue, and the wait before the statue is freed.
constexpr float LEG_INSERT_DURATION = 0.7f;
constexpr float LEG_INSERTED_WAIT = 1.0f;
// From the end event to the talisman.
constexpr float TALISMAN_DELAY = 1.2f;
} // namespace

void LevelEnder::OnTriggerEnter(Collider2D& other) {
    if (m_end_sequence_started || !other.gameObject().CompareTag("Player"))
        return;
    playerMovementController = other.GetComponentInChildren<PlayerMovementController>();
    if (!playerMovementController) {
        // The flag stays down, so a later contact tries again.
        Log::Error("Player Gameobject does not have a player movement controller scrip");
        return;
    }
    TouchMovableJoystick::ToggleInput(false);
    StopBall(*playerMovementController);
    // Nothing turns the ball dynamic again: the next scene replaces it.
    playerMovementController->Rigidbody()->SetIsKinematic(true);
    m_move_player_to_statue_coroutine = StartSequence(MovePlayerToStatue());
}

Sequence LevelEnder::MovePlayerToStatue() {
    m_end_sequence_started = true;
    // The ball is drawn in front of the statue, untwisting it.
    co_await GlideBall(playerMovementController, m_player_final_position);
    m_camera->SetActive(true);
    if (m_do_leg_animation)
        co_await InsertLeg();
    on_level_ended.Raise();
    if (!m_do_talisman_animation)
        co_return;
    co_await Seconds(TALISMAN_DELAY);
    m_talisman->SetActive(true);
}

Sequence LevelEnder::InsertLeg() {
    m_legs_animation->ElongLeg(Vector2(1.0f, 0.0f), LEG_INSERT_DURATION, false);
    m_audioSource->PlayOneShot(m_leg_inserted_sound);
    co_await Seconds(LEG_INSERTED_WAIT);
    m_dark_eye->SetActive(false);
    StartSequence(TurnOffDarkAura());
    m_good_eye->SetActive(true);
    m_explotion->SetActive(true);
    m_audioSource_free->PlayOneShot(m_free_sfx);
}

Sequence LevelEnder::TurnOffDarkAura() {
    float timer = 1.0f;
    // NOTE: the last lifetime written is the last positive timer value; 0 itself never is.
    do {
        m_dark_Aura->SetTrailLifetime(timer);
        timer -= Time::DeltaTime();
        co_await EndOfFrame();
    } while (timer > 0.0f);
}
