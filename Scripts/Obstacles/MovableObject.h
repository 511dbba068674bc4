#pragma once
#include "Platform/Core/Event.h"
#include "Scripts/Obstacles/WaypointWalk.h"

class PlayerHealth;

// Walks a platform along its waypoints: from the moment it is enabled, or from the player's first
// landing (then it goes back to its start point after the player is damaged); to the last
// waypoint and no further, or round the loop.
class MovableObject : public WaypointWalk {
    DECLARE_COMPONENT(MovableObject);

public:
    // Starts the walk unless it is already under way (or halted at the end).
    void StartMoving();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnSegmentStarted() override;
    void OnWaypointReached(Ref<GameObject> moved) override;
    const GameObject* MovedObject() const override { return m_movable_object; }

private:
    void AddListeners();
    void RemoveListeners();
    void OnDamageReceivedListener();
    // 1.2 s after the damage, with the screen covered, as the level's reset moves the ball.
    Sequence ResetCoroutine();
    void StartMovingSegment(Ref<GameObject> moved);
    void StopMoving();

    Ref<GameObject> m_movable_object;
    bool m_move_from_start = true;
    bool m_stop_when_end = false;
    Ref<PlayerHealth> m_player_health; // only for a platform that waits for the player
    bool is_moving = false;
    SequenceHandle m_move_object_coroutine;
    Subscription m_damage_received_listener;
};
