#include "Scripts/Obstacles/MovableObject.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/World.h"
#include "Scripts/Player/PlayerHealth.h"

REGISTER_COMPONENT(MovableObject) {
    r.Base<WaypointWalk>()
        .Field("m_movable_object", &MovableObject::m_movable_object)
        .Field("m_move_from_start", &MovableObject::m_move_from_start)
        .Field("m_stop_when_end", &MovableObject::m_stop_when_end)
        .State("m_player_health", &MovableObject::m_player_health)
        .State("is_moving", &MovableObject::is_moving)
        .State("m_move_object_coroutine", &MovableObject::m_move_object_coroutine)
        .Operation("StartMoving", &MovableObject::StartMoving);
}

namespace {
// The level manager puts the ball back at the same moment, behind the covered screen.
constexpr float RESET_DELAY = 1.2f;
} // namespace

void MovableObject::OnEnable() {
    if (!m_move_from_start) {
        m_player_health = Scene::FindFirstObjectByType<PlayerHealth>(true);
        if (m_player_health)
            AddListeners();
    }
    m_movable_object->SetPosition(PointPosition(m_start_point));
    m_next_point_index = m_start_point + 1;
    if (m_move_from_start)
        StartMovingSegment(m_movable_object);
    DrawGuideLine();
}

void MovableObject::OnDisable() {
    StopMoving();
    if (!m_move_from_start && m_player_health)
        RemoveListeners();
}

void MovableObject::StartMoving() {
    if (!is_moving)
        StartMovingSegment(m_movable_object);
}

void MovableObject::OnSegmentStarted() {
    is_moving = true;
}

void MovableObject::OnWaypointReached(Ref<GameObject> moved) {
    if (m_next_point_index == PointCount() && m_stop_when_end) {
        // Halted on the last waypoint until a reset; is_moving stays true.
        m_move_object_coroutine = {};
        return;
    }
    WrapNextPointIndex();
    StartMovingSegment(moved);
    PlaceGuideLinePoints();
}

void MovableObject::AddListeners() {
    m_damage_received_listener =
        m_player_health->on_damage_received_event.Add([this] { OnDamageReceivedListener(); });
}

void MovableObject::RemoveListeners() {
    m_damage_received_listener.Reset();
}

void MovableObject::OnDamageReceivedListener() {
    StartSequence(ResetCoroutine());
}

Sequence MovableObject::ResetCoroutine() {
    co_await Seconds(RESET_DELAY);
    StopMoving();
}

void MovableObject::StartMovingSegment(Ref<GameObject> moved) {
    // A segment that ends on its first step has stored the handle of the one it went on to.
    if (const SequenceHandle segment = StartSegment(moved))
        m_move_object_coroutine = segment;
}

// Back on the start point, waiting.
void MovableObject::StopMoving() {
    if (m_move_object_coroutine) {
        StopSequence(m_move_object_coroutine);
        m_move_object_coroutine = {};
    }
    is_moving = false;
    m_movable_object->SetPosition(PointPosition(m_start_point));
    m_next_point_index = m_start_point + 1;
}
