/*
 * Chooses the camera the world is drawn through and converts between world points and screen
 * pixels. OnEnable and OnDisable keep g_cameras current, and Main asks it before searching the
 * scene. Both conversions use the object's own position rather than DrawnPosition, and share
 * PixelsPerUnit.
 */
#include "Platform/Render/Camera.h"

#include <vector>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/ActivationOrder.h"
#include "Platform/Render/FollowCamera.h"

namespace {
ActivationOrder<Camera> g_cameras;

Vector2 ScreenSize() {
    return {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
}
} // namespace

REGISTER_COMPONENT(Camera) {
    r.Field("m_orthographic_size", &Camera::m_orthographic_size)
        .Field("m_background_color", &Camera::m_background_color)
        .Field("m_follow_cameras_drive", &Camera::m_follow_cameras_drive)
        .Validate([](const Camera& c, ValidationErrors& e) {
            // Also refuses NaN. Zero must not pass because PixelsPerUnit divides by this size.
            if (!(c.m_orthographic_size > 0.0f))
                e.Add("m_orthographic_size", "must be positive");
        });
}

Camera* Camera::Main() {
    if (Camera* latest = g_cameras.Latest())
        return latest;
    if (!World::Exists())
        return nullptr;
    std::vector<Camera*> cameras;
    World::Current().FindObjectsByType(cameras);
    for (Camera* camera : cameras)
        if (camera->IsEnabled())
            return camera;
    return nullptr;
}

Vector3 Camera::DrawnPosition() const {
    const FollowCamera* live = FollowCamera::Live();
    const Vector3 position = gameObject().Position();
    return live && m_follow_cameras_drive ? position + Vector3(live->DrawnGap()) : position;
}

float Camera::PixelsPerUnit() const {
    // With size 5, a screen 1000 pixels high shows 10 units, so each unit takes 100 pixels.
    return ScreenSize().y / (2.0f * m_orthographic_size);
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = gameObject().Position();
    const float ppu = PixelsPerUnit();
    // At 100 pixels per unit on a 2000 by 1000 screen, a point one unit right of the eye lands at
    // (1100, 500).
    return ScreenSize() * 0.5f + Vector2(world.x - eye.x, world.y - eye.y) * ppu;
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector3 eye = gameObject().Position();
    const Vector2 offset = (screen - ScreenSize() * 0.5f) / PixelsPerUnit();
    return {eye.x + offset.x, eye.y + offset.y, eye.z};
}

void Camera::OnEnable() {
    g_cameras.Enabled(this);
}
void Camera::OnDisable() {
    g_cameras.Disabled(this);
}
