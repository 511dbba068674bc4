#include "Scripts/Camera/CameraChanger.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/FollowCameraBody.h"

REGISTER_COMPONENT(CameraChanger) {
    r.Field("m_camera", &CameraChanger::m_camera)
        .Field("m_offset", &CameraChanger::m_offset)
        .Field("m_transition_duration", &CameraChanger::m_transition_duration)
        .Validate([](const CameraChanger& c, ValidationErrors& e) {
            if (c.m_camera && !c.m_camera->GetBody())
                e.Add("m_camera", "the follow camera needs a FollowCameraBody");
            if (!(c.m_transition_duration > 0.0f))
                e.Add("m_transition_duration", "must be positive");
        });
}

void CameraChanger::OnTriggerEnter(Collider2D& other) {
    if (other.gameObject().CompareTag("Player"))
        StartSequence(ChangeOffset());
}

Sequence CameraChanger::ChangeOffset() {
    float progress = 0.0f;
    Ref<FollowCameraBody> body = m_camera->GetBody();
    const Vector3 start = body->m_offset;
    // NOTE: the check comes before the move, so the change stops within a frame's step of
    // m_offset, on it only when the progress lands on 1 exactly.
    while (body && progress <= 1.0f) {
        body->m_offset = start + (m_offset - start) * progress;
        progress += Time::DeltaTime() / m_transition_duration;
        co_await EndOfFrame();
    }
}
