#pragma once
#include "Scripts/Obstacles/WaypointWalk.h"

// Walks one thorn object round a closed loop of waypoints without end. It deals no damage: the
// thorn object carries its own hazard.
class MovableThorns : public WaypointWalk {
    DECLARE_COMPONENT(MovableThorns);

public:
    void OnCreate() override;

protected:
    void OnWaypointReached(Ref<GameObject> moved) override;
    const GameObject* MovedObject() const override { return m_thorn; }

private:
    Ref<GameObject> m_thorn;
};
