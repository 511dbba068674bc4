/*
 * Runs the entrance to the boss fight as one timed sequence. A trigger entry by an object tagged
 * Player is resolved to its movement controller, and MovePlayerToStatue then drives the music, the
 * joystick input, the ball and the boss in order. Input goes off near the start and comes back on
 * the sequence's last line, so the sequence has to run to its end.
 */
#include "Scripts/Obstacles/BossAreaTrigger.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Level/BallGlide.h"
#include "Scripts/MusicManager.h"
#include "Scripts/Obstacles/BossManager.h"
#include "Scripts/Player/PlayerMovementController.h"

REGISTER_COMPONENT(BossAreaTrigger) {
    r.Field("m_player_start_point", &BossAreaTrigger::m_player_start_point)
        .Field("m_boss", &BossAreaTrigger::m_boss)
        .Field("m_musicManager", &BossAreaTrigger::m_musicManager)
        .State("m_controller", &BossAreaTrigger::m_controller)
        .State("m_triggered", &BossAreaTrigger::m_triggered);
}

namespace {
constexpr float BOSS_SHOW_DELAY = 1.0f;
constexpr float SECOND_SONG_DELAY = 2.0f;
constexpr float SECOND_SONG_FADE_IN = 0.5f;
// Counted from the second song: the boss has been showing for 2 + 17 = 19 seconds when input
// returns, one second before BossManager starts its thorn spawner.
constexpr float INPUT_BACK_DELAY = 17.0f;
} // namespace

void BossAreaTrigger::OnTriggerEnter(Collider2D& other) {
    if (m_triggered || !other.gameObject().CompareTag("Player"))
        return;
    m_controller = BallToGlide(other.gameObject(), "BossAreaTrigger");
    // The area stays armed for the ball itself.
    if (!m_controller)
        return;
    StartSequence(MovePlayerToStatue());
    m_triggered = true;
}

Sequence BossAreaTrigger::MovePlayerToStatue() {
    m_musicManager->StopMusic();
    TouchMovableJoystick::ToggleInput(false);
    StopBall(*m_controller);
    co_await GlideBall(m_controller, m_player_start_point, true);
    // NOTE: nothing holds the ball during this wait; it may fall.
    co_await Seconds(BOSS_SHOW_DELAY);
    m_boss->ShowBoss();
    StopBall(*m_controller);
    co_await Seconds(SECOND_SONG_DELAY);
    // The value becomes the music manager's fade-in parameter, so the rise takes about 0.5 × 0.5 =
    // 0.25 seconds once that manager's own start delay has passed.
    m_musicManager->StartSecondSong(SECOND_SONG_FADE_IN);
    co_await Seconds(INPUT_BACK_DELAY);
    TouchMovableJoystick::ToggleInput(true);
}
