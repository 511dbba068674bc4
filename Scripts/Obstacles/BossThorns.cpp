/*
 * Launch turns the object and starts Move, which steps it each frame and, once the flight time is
 * up, hands over to Destroy. Destroy swaps the thorn for its particles, swaps them back after a
 * wait and raises the event last, so a listener gets a thorn ready for another Launch.
 * m_move_coroutine covers the flight only, not the effect.
 */
#include "Scripts/Obstacles/BossThorns.h"

#include <cmath>
#include <numbers>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Scripts/Obstacles/Thorns.h"

REGISTER_COMPONENT(BossThorns) {
    r.Field("m_thorns", &BossThorns::m_thorns)
        .Field("m_destory_particles", &BossThorns::m_destory_particles)
        .Field("m_speed", &BossThorns::m_speed)
        .State("m_move_coroutine", &BossThorns::m_move_coroutine);
}

void BossThorns::Launch(Vector3 direction) {
    if (m_move_coroutine) {
        StopSequence(m_move_coroutine);
        m_move_coroutine = {};
    }
    // atan2 measures from +x while the up axis sits at 90 degrees, hence the later subtraction:
    // direction (0, -1) gives -90 here and a rotation of -180.
    const float degrees = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    // The thorn's local up axis then points along the direction.
    gameObject().SetRotation(Rotation::Euler(0.0f, 0.0f, degrees - 90.0f));
    m_move_coroutine = StartSequence(Move(direction));
}

Sequence BossThorns::Move(Vector3 direction) {
    float elapsed = 0.0f;
    while (true) {
        gameObject().SetPosition(gameObject().Position() + direction * m_speed * Time::DeltaTime());
        co_await EndOfFrame();
        elapsed += Time::DeltaTime();
        if (elapsed >= FLIGHT_TIME)
            break;
    }
    // Cleared so that a later Launch does not try to stop a flight that has ended.
    m_move_coroutine = {};
    StartSequence(Destroy());
}

Sequence BossThorns::Destroy() {
    m_destory_particles->SetActive(true);
    m_thorns->SetActive(false);
    SetTriggerEnabled(false);
    co_await Seconds(DESTRUCTION_TIME);
    m_destory_particles->SetActive(false);
    m_thorns->SetActive(true);
    SetTriggerEnabled(true);
    on_thorn_destroyed_event.Raise(*this);
}

void BossThorns::SetTriggerEnabled(bool enabled) {
    if (Collider2D* trigger = GetComponent<Collider2D>())
        trigger->SetEnabled(enabled);
}

void BossThorns::OnTriggerEnter(Collider2D& other) {
    // The thorn flies on after a hit.
    Thorns::DamagePlayer(other);
}
