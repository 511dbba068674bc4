#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class BossManager;
class MusicManager;
class PlayerMovementController;

// The entrance to the boss area. The first time the player enters it the music stops, input
// goes off, the ball glides to its start point, the boss shows itself with the second song, and
// control returns about 20 seconds after the entry.
class BossAreaTrigger : public Component {
    DECLARE_COMPONENT(BossAreaTrigger);

public:
    void OnTriggerEnter(Collider2D& other) override;

private:
    Sequence MovePlayerToStatue();

    Ref<GameObject> m_player_start_point;
    Ref<BossManager> m_boss;
    Ref<MusicManager> m_musicManager;
    Ref<PlayerMovementController> m_controller;
    bool m_triggered = false;
};
