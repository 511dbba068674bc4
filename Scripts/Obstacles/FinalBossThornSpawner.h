#pragma once
#include <deque>
#include <vector>

#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Vector.h"

class BossThorns;
class LineRenderer;

// The boss's thorn spawner: a fixed pool of thorns built once; once started, a direction cycle
// follows the player and draws the guide line while aiming, and a shot cycle aims, locks the
// direction, shoots a thorn from the pool and rests.
class FinalBossThornSpawner : public Component {
    DECLARE_COMPONENT(FinalBossThornSpawner);

public:
    // Each thorn is a copy of the template built at load: a pool this large keeps a thorn ready
    // for a cycle of 0.03 s, and costs well under a megabyte.
    static constexpr int MAX_POOL_SIZE = 256;

    void OnCreate() override;
    // Starts the direction cycle, then the shot cycle.
    void StartSpawning();

private:
    Sequence UpdateDirection();
    Sequence ShootSequence();
    void Shoot();
    void OnThornDestroyedListener(BossThorns& thorns);
    void GoBackToPool(BossThorns& obj);
    Vector3 DirectionToPlayer() const;

    Ref<BossThorns> thorn;
    int poolSize = 0;
    Ref<GameObject> spawnPoint;
    float aimTime = 0.0f; // seconds
    float shootAnticipation = 0.0f;
    float shootDuration = 0.0f;
    Ref<GameObject> objectsParent;
    Ref<GameObject> m_player_transform;
    Ref<GameObject> m_aim; // nothing reads it
    Ref<LineRenderer> m_guide_line;
    Color m_guide_line_normal_color; // nothing reads them: the line keeps its own look
    Color m_guide_line_shot_color;
    std::deque<BossThorns*> pool;
    Vector3 m_direction_to_player;
    Vector3 m_direction_to_shoot;
    bool m_is_aiming = false;
    std::vector<Subscription> m_thorn_listeners;
};
