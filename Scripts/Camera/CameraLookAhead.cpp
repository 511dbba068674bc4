/*
 * Steers the follow camera's horizontal offset on each physics tick. The joystick callbacks only
 * store an axis; FixedUpdate turns that axis, or failing that the target's velocity, into a
 * direction and moves the offset one step. The offset lives in the camera body itself, so each
 * tick continues from whatever value is there.
 */
#include "Scripts/Camera/CameraLookAhead.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/FollowCameraBody.h"

namespace {
// Horizontal speeds up to this count as standing still.
constexpr float MIN_TRAVEL_SPEED = 0.1f;
// Offsets this close to the centre are left as they are.
constexpr float CENTRE_DEAD_BAND = 0.1f;
// Units per second at which the offset eases back.
constexpr float CENTRING_SPEED = 1.0f;
} // namespace

REGISTER_COMPONENT(CameraLookAhead) {
    r.Field("m_camera", &CameraLookAhead::m_camera)
        .Field("m_target", &CameraLookAhead::m_target)
        .Field("m_max_camera_offset", &CameraLookAhead::m_max_camera_offset)
        .Field("m_camera_movement_speed", &CameraLookAhead::m_camera_movement_speed)
        .Field("m_initial_camera_offset", &CameraLookAhead::m_initial_camera_offset)
        .State("m_transposer", &CameraLookAhead::m_transposer)
        .State("m_direction", &CameraLookAhead::m_direction)
        .State("m_input_horizontal_axis", &CameraLookAhead::m_input_horizontal_axis)
        .Validate([](const CameraLookAhead& c, ValidationErrors& e) {
            if (c.m_camera && !c.m_camera->GetBody())
                e.Add("m_camera", "the follow camera needs a FollowCameraBody");
            // Written as a negated comparison so that NaN is rejected as well as negative values.
            if (!(c.m_max_camera_offset >= 0.0f))
                e.Add("m_max_camera_offset", "must not be negative");
            if (!(c.m_camera_movement_speed >= 0.0f))
                e.Add("m_camera_movement_speed", "must not be negative");
        });
}

// The sign is flipped because the ball is launched against the drag: a direction.x of -0.8 stores
// 0.8, which moves the offset to the right.
void CameraLookAhead::UpdateRotation(Vector2 direction) {
    m_input_horizontal_axis = -direction.x;
}

void CameraLookAhead::OnTouchEnded(Vector2) {
    m_input_horizontal_axis = 0.0f;
}

void CameraLookAhead::Start() {
    // FixedUpdate uses this body without a check, so m_camera must be set and have one before the
    // first tick.
    m_transposer = m_camera->GetBody();
    m_transposer->m_offset.x = static_cast<float>(m_initial_camera_offset);
}

float CameraLookAhead::GetCurrentDirection() const {
    // Aiming outranks travel, and only the sign counts: an axis of 0.2 moves the camera as fast as
    // one of 0.9.
    if (m_input_horizontal_axis != 0.0f)
        return m_input_horizontal_axis > 0.0f ? 1.0f : -1.0f;
    const float vx = m_target->Velocity().x;
    if (vx > MIN_TRAVEL_SPEED)
        return 1.0f;
    if (vx < -MIN_TRAVEL_SPEED)
        return -1.0f;
    return 0.0f;
}

void CameraLookAhead::FixedUpdate() {
    const float dt = Time::DeltaTime();
    const float d = GetCurrentDirection();
    m_direction = d;
    float& offset = m_transposer->m_offset.x;
    // Each branch limits only the side it moves toward. At speed 3 and a dt of 0.02 a tick adds
    // 0.06, so going from 0 to a limit of 2.5 takes 42 ticks. An offset that starts at 4 snaps to
    // 2.5 when heading right, but glides down from 4 when heading left.
    if (d > 0.0f)
        offset = std::min(offset + d * m_camera_movement_speed * dt, m_max_camera_offset);
    else if (d < 0.0f)
        offset = std::max(offset + d * m_camera_movement_speed * dt, -m_max_camera_offset);
    else
        EaseToCentre(dt);
}

// NOTE: the offset comes to rest anywhere within the dead band, not at exactly 0.
void CameraLookAhead::EaseToCentre(float dt) {
    float& offset = m_transposer->m_offset.x;
    // Without the dead band the offset would jitter around 0. At a dt of 0.02 it moves 0.02 a
    // tick, so 0.11 becomes 0.09 and stays there.
    if (std::fabs(offset) > CENTRE_DEAD_BAND)
        offset += offset > 0.0f ? -CENTRING_SPEED * dt : CENTRING_SPEED * dt;
}
