/*
 * Moves an object along waypoints, one sequence per segment. StartSegment runs MoveToNextPoint,
 * which calls OnSegmentStarted, interpolates to the target, advances the index and leaves the next
 * decision to OnWaypointReached. The derived class must bring m_next_point_index back into range
 * before it starts another segment. Validation rejects setups in which segments would end without
 * any waiting.
 */
#include "Scripts/Obstacles/WaypointWalk.h"

#include <string>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Mathf.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/LineRenderer.h"

REGISTER_COMPONENT(WaypointWalk) {
    r.Field("m_points", &WaypointWalk::m_points)
        .Field("m_speed", &WaypointWalk::m_speed)
        .Field("m_guide_line", &WaypointWalk::m_guide_line)
        .Field("m_start_point", &WaypointWalk::m_start_point)
        .State("m_next_point_index", &WaypointWalk::m_next_point_index)
        .Validate([](const WaypointWalk& w, ValidationErrors& e) {
            // The order of the checks matters: the later ones rely on at least two waypoints. With
            // four waypoints the start point may be 0 to 2, as 3 would leave no next waypoint.
            if (w.PointCount() < 2)
                e.Add("m_points", "needs at least two waypoints, has " + std::to_string(w.PointCount()));
            else if (w.AllPointsAtOnePlace())
                e.Add("m_points", "the waypoints all stand at one place: the walk would never move");
            else if (const int moving = w.PointMovingWithTheObject(); moving >= 0)
                e.Add("m_points", "waypoint " + std::to_string(moving) +
                                      " moves with the moved object, so the walk would never reach it");
            else if (w.m_start_point < 0 || w.m_start_point > w.PointCount() - 2)
                e.Add("m_start_point", "must be 0 to " + std::to_string(w.PointCount() - 2) +
                                           " (the first target is the next waypoint), is " +
                                           std::to_string(w.m_start_point));
            // Written as a negation so that NaN is rejected too; the speed is a divisor in
            // MoveToNextPoint.
            if (!(w.m_speed > 0.0f))
                e.Add("m_speed", "must be positive");
        });
}

SequenceHandle WaypointWalk::StartSegment(Ref<GameObject> moved) {
    const SequenceHandle segment = StartSequence(MoveToNextPoint(moved));
    // A segment whose object already stands on its target skips the loop and finishes inside
    // StartSequence, so its handle is no longer worth keeping.
    return Scheduler::Current().IsRunning(segment) ? segment : SequenceHandle{};
}

Sequence WaypointWalk::MoveToNextPoint(Ref<GameObject> moved) {
    OnSegmentStarted();
    float elapsed = 0.0f;
    const Vector3 target = PointPosition(m_next_point_index);
    // z does not lengthen a segment.
    const float duration = Vector2::Distance(moved->Position().XY(), target.XY()) / m_speed;
    const Vector3 start = moved->Position();
    // NOTE: the first step does not move the object, so it rests a frame on every waypoint; and it
    // heads for where its waypoint stood at the start, to be put on the waypoint only at the end.
    while ((moved->Position() - target).SqrMagnitude() >= ARRIVAL_SQR_DISTANCE) {
        // The clamp prevents overshoot: a fraction of 0.9 that grows by 0.25 gives 1.15 and is
        // used as 1.
        moved->SetPosition(start + (target - start) * Mathf::Clamp01(elapsed));
        elapsed = Advance(elapsed, duration);
        co_await EndOfFrame();
    }
    moved->SetPosition(PointPosition(m_next_point_index));
    // Advanced before the hook, so OnWaypointReached already sees the index of the next target and
    // can wrap it or stop.
    ++m_next_point_index;
    OnWaypointReached(moved);
}

// Works in fractions: a segment of 5 units at speed 2.5 lasts 2 s, so a frame of 0.5 s adds 0.25.
// While time stands still nothing changes, even for a segment of zero duration.
float WaypointWalk::Advance(float elapsed, float duration) {
    const float delta = Time::DeltaTime();
    if (delta <= 0.0f)
        return elapsed;
    // A segment that differs only in depth takes no time: it ends in the first frame that moves on.
    return duration > 0.0f ? elapsed + delta / duration : 1.0f;
}

// Compares each waypoint with its successor, the last one with the first. One pair far enough
// apart is sufficient for false, since the walk then has a segment that takes time.
bool WaypointWalk::AllPointsAtOnePlace() const {
    for (int i = 0; i < PointCount(); ++i) {
        const GameObject* point = m_points[i];
        const GameObject* next = m_points[(i + 1) % PointCount()];
        // A dangling waypoint has its own error.
        if (!point || !next || (next->Position() - point->Position()).SqrMagnitude() >= ARRIVAL_SQR_DISTANCE)
            return false;
    }
    return true;
}

int WaypointWalk::PointMovingWithTheObject() const {
    const GameObject* moved = MovedObject();
    for (int i = 0; i < PointCount(); ++i) {
        const GameObject* point = m_points[i];
        if (moved && point && (point == moved || point->IsChildOf(moved)))
            return i;
    }
    return -1;
}

// With four waypoints the index becomes 4 after the last one and returns to 0; other values stay
// as they are.
void WaypointWalk::WrapNextPointIndex() {
    if (m_next_point_index == PointCount())
        m_next_point_index = 0;
}

void WaypointWalk::DrawGuideLine() {
    m_guide_line->SetPositionCount(PointCount());
    PlaceGuideLinePoints();
}

// Sets positions only, so the line must already have its point count from DrawGuideLine.
void WaypointWalk::PlaceGuideLinePoints() {
    for (int i = 0; i < PointCount(); ++i)
        m_guide_line->SetPosition(i, PointPosition(i));
}
