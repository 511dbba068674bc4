/*
 * Eases its object towards the target plus the body's offset. The enabled follow cameras are
 * tracked in g_follow_cameras, from which Live takes the latest. Enabling clears m_placed, so the
 * next Advance that has a body and a target jumps, and later ones glide.
 */
#include "Platform/Render/FollowCamera.h"

#include "Platform/Core/ComponentRegistry.h"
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
    if (!body || !m_follow)
        return;
    const Vector3 goal = m_follow->Position() + body->m_offset;
    Vector3 position = gameObject().Position();
    if (!m_placed) {
        position = goal;
        m_placed = true;
    } else {
        // Each axis closes its own share of what is left: a gap of 10 with a step of 0.25 moves
        // 2.5.
        position.x += (goal.x - position.x) * FollowCameraBody::DampingStep(body->m_damping.x, dt);
        position.y += (goal.y - position.y) * FollowCameraBody::DampingStep(body->m_damping.y, dt);
        position.z = goal.z;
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
