/*
 * Keeps one object circling by starting the next segment from each arrival.
 */
#include "Scripts/Obstacles/MovableThorns.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(MovableThorns) {
    r.Base<WaypointWalk>().Field("m_thorn", &MovableThorns::m_thorn);
}

void MovableThorns::OnCreate() {
    m_thorn->SetPosition(PointPosition(m_start_point));
    m_next_point_index = m_start_point + 1;
    StartSegment(m_thorn);
    DrawGuideLine();
}

void MovableThorns::OnWaypointReached(Ref<GameObject> moved) {
    // Must come before the new segment: with 4 waypoints, index 4 becomes 0 here.
    WrapNextPointIndex();
    StartSegment(moved);
}
