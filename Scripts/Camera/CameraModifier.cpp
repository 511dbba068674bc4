/*
 * Blends the tagged camera's offset and vertical damping to this zone's values once the player
 * enters. OnCreate looks up the camera body, OnTriggerEnter starts the sequence, and Modify writes
 * both values once a frame from the elapsed time. The new values stay after the ball leaves, since
 * nothing here restores the old ones.
 */
#include "Scripts/Camera/CameraModifier.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Mathf.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/FollowCameraBody.h"

REGISTER_COMPONENT(CameraModifier) {
    r.Field("m_camera_offset", &CameraModifier::m_camera_offset)
        .Field("y_damping", &CameraModifier::y_damping)
        .Field("m_modifier_duration", &CameraModifier::m_modifier_duration)
        .State("m_transposer", &CameraModifier::m_transposer)
        .Field("is_modifying", &CameraModifier::is_modifying)
        .Validate([](const CameraModifier& c, ValidationErrors& e) {
            if (!(c.y_damping >= 0.0f))
                e.Add("y_damping", "must not be negative");
            if (!(c.m_modifier_duration > 0.0f))
                e.Add("m_modifier_duration", "must be positive");
        });
}

void CameraModifier::OnCreate() {
    const GameObject* camera = Scene::FindWithTag("PlayerCamera");
    const FollowCamera* follow = camera ? camera->GetComponent<FollowCamera>() : nullptr;
    m_transposer = follow ? follow->GetBody() : nullptr;
    // The zone stays in the scene without a body; OnTriggerEnter then ignores the ball.
    if (!m_transposer)
        Log::Error("CameraModifier::Player camera not found");
}

void CameraModifier::OnTriggerEnter(Collider2D& other) {
    if (m_transposer && other.gameObject().CompareTag("Player") && !is_modifying)
        StartSequence(Modify());
}

// The field multiplies the time, so a larger value means a quicker change: 0.5 reaches progress 1
// after 2 seconds, 2 after half a second.
float CameraModifier::NormalizeTime(float current_value) const {
    return m_modifier_duration * current_value;
}

// NOTE: progress is clamped, so the step on which it first passes 1 lands on the targets exactly.
Sequence CameraModifier::Modify() {
    // Both starting values are read once and every step blends from them, so rounding does not
    // build up over the frames. With an offset going from 0 to 4 at a rate of 0.5, one second in
    // gives progress 0.5 and an offset of 2.
    const Vector3 start_offset = m_transposer->m_offset;
    const float start_damping = m_transposer->m_damping.y;
    float elapsed = 0.0f;
    float progress = 0.0f;
    do {
        progress = NormalizeTime(elapsed);
        const float n = Mathf::Clamp01(progress);
        m_transposer->m_offset = start_offset + (m_camera_offset - start_offset) * n;
        m_transposer->m_damping.y = start_damping + (y_damping - start_damping) * n;
        elapsed += Time::DeltaTime();
        // The body is tested again after the wait, before the next pass writes to it, because the
        // camera may have gone in the meantime.
        co_await EndOfFrame();
    } while (m_transposer && progress <= 1.0f);
}
