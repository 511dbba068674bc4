#include "Platform/Render/FollowCamera.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/DrawnPose.h"
#include "Platform/Render/ActivationOrder.h"
#include "Platform/Render/FollowCameraBody.h"

namespace {
ActivationOrder<FollowCamera> g_follow_cameras;
}

REGISTER_COMPONENT(FollowCamera) {
    r.Optional("m_follow", &FollowCamera::m_follow).State("m_placed", &FollowCamera::m_placed);
}

FollowCameraBody* FollowCamera::GetBody() const {
    return GetComponent<FollowCameraBody>();
}

FollowCamera* FollowCamera::Live() {
    return g_follow_cameras.Latest();
}

void FollowCamera::Advance(float dt) {
    const FollowCameraBody* body = GetBody();
    if (!body || !m_follow) {
        m_drawn_gap = {};
        return;
    }
    const Vector3 goal = m_follow->Position() + body->m_offset;
    // The drawn goal lies off the stepped one by the target's drawn shift; the gap glides after it
    // with the same damping, so the drawn camera follows the drawn target as this one the stepped.
    const Vector2 goal_gap = DrawnPose::DrawnPosition(*m_follow) - m_follow->Position().XY();
    Vector3 position = gameObject().Position();
    if (!m_placed) {
        position = goal;
        m_drawn_gap = goal_gap;
        m_placed = true;
    } else {
        const float kx = FollowCameraBody::DampingStep(body->m_damping.x, dt);
        const float ky = FollowCameraBody::DampingStep(body->m_damping.y, dt);
        position.x += (goal.x - position.x) * kx;
        position.y += (goal.y - position.y) * ky;
        position.z = goal.z;
        m_drawn_gap.x += (goal_gap.x - m_drawn_gap.x) * kx;
        m_drawn_gap.y += (goal_gap.y - m_drawn_gap.y) * ky;
    }
    gameObject().SetPosition(position);
}

void FollowCamera::OnEnable() {
    m_placed = false;
    g_follow_cameras.Enabled(this);
}

void FollowCamera::OnDisable() {
    g_follow_cameras.Disabled(this);
}
