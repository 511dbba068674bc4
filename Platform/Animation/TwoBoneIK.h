#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

// Bends a jointed limb of two bones so that its end reaches a target object: after the
// animators each frame it turns the upper and the lower bone about z (law of cosines). A
// target out of reach gets the chain stretched straight toward it. Bone lengths are the
// distances between the bones' positions, so they follow any scale set on the chain. Parents
// may be rotated or mirrored; a non-uniformly scaled parent bends the result.
class TwoBoneIK : public Component {
    DECLARE_COMPONENT(TwoBoneIK);

public:
    // Runs after the animators, before the particle systems.
    static constexpr int SYSTEM_PRIORITY = 200;

    // Turns the bones so that the end reaches the target as it is now.
    void Solve();
    // Solves; the IK system calls it in LateUpdate, after the animators.
    void LateTick(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> m_upper;  // the bone turning at the root joint (hip)
    Ref<GameObject> m_lower;  // a descendant of the upper bone, turning at the middle joint (knee)
    Ref<GameObject> m_end;    // a descendant of the lower bone: the point that reaches (foot)
    Ref<GameObject> m_target; // where the end should be; game code moves it
    // 1: the knee lies to the left of the line from the root joint to the target
    // (counter-clockwise); -1: to the right.
    int m_bend_direction = 1;
};
