#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class LineRenderer;

// The walk of the moving hazards and platforms: an object travels from waypoint to waypoint at a
// constant speed in the x-y plane, one timed sequence per segment, with a guide line through the
// waypoints. The waypoints' positions are read whenever needed, so moved waypoints are followed.
class WaypointWalk : public Component {
    DECLARE_COMPONENT(WaypointWalk);

public:
    // Below this squared 3D distance (1e-5 world units) the moved object stands on its target.
    static constexpr float ARRIVAL_SQR_DISTANCE = 9.9999994e-11f;

protected:
    // Starts a segment that takes moved to waypoint m_next_point_index; its first step runs now.
    // Returns its handle, or an empty one when it ended in that step: the walk has then gone on
    // with the segments that OnWaypointReached started.
    SequenceHandle StartSegment(Ref<GameObject> moved);
    // Runs as the first step of every segment, before it moves anything.
    virtual void OnSegmentStarted() {}
    // Once moved stands exactly on its waypoint and m_next_point_index has advanced by one (it may
    // equal the number of waypoints): what the walk does next. Runs as the segment's last step.
    virtual void OnWaypointReached(Ref<GameObject> moved) = 0;
    // The object that the walk moves (scene data of the walk's kind).
    virtual const GameObject* MovedObject() const = 0;
    // Sends the walk back to waypoint 0 after the last one.
    void WrapNextPointIndex();
    // Sets the guide line's point count to the number of waypoints and its points on them.
    void DrawGuideLine();
    // Puts the guide line's points on the waypoints' current places.
    void PlaceGuideLinePoints();
    int PointCount() const { return static_cast<int>(m_points.size()); }
    Vector3 PointPosition(int index) const { return m_points[index]->Position(); }

    std::vector<Ref<GameObject>> m_points;
    float m_speed = 0.0f; // world units per second in the x-y plane
    Ref<LineRenderer> m_guide_line;
    int m_start_point = 0;
    int m_next_point_index = 0;

private:
    Sequence MoveToNextPoint(Ref<GameObject> moved);
    // The elapsed fraction of a segment of the given duration after this frame.
    static float Advance(float elapsed, float duration);
    // Every segment of the loop would end on its first step, starting the next one at once.
    bool AllPointsAtOnePlace() const;
    // The first waypoint that is the moved object or lies inside it, or -1: such a waypoint moves
    // with the object, so its segment ends on its first step every time.
    int PointMovingWithTheObject() const;
};
