/*
 * Positions a layer from the camera's total movement since a reference point, not by adding up
 * steps, so it cannot drift. OnCreate records the camera, the reference and the layer's own start;
 * FixedUpdate and DrawnPoseOf then apply the same PlaceFor rule to the camera's actual and drawn
 * positions.
 */
#include "Scripts/Camera/ParallaxLayer.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/Camera.h"

REGISTER_COMPONENT(ParallaxLayer) {
    r.Field("m_multiplier", &ParallaxLayer::m_multiplier)
        .Field("m_horizontalOnly", &ParallaxLayer::m_horizontalOnly)
        .Field("m_use_current_camera_pos", &ParallaxLayer::m_use_current_camera_pos)
        .Field("m_start_camera_pos", &ParallaxLayer::m_start_camera_pos)
        .State("m_camera_transform", &ParallaxLayer::m_camera_transform)
        .State("m_start_pos", &ParallaxLayer::m_start_pos);
}

void ParallaxLayer::OnCreate() {
    const Camera* camera = Camera::Main();
    // Returning here leaves m_camera_transform empty, which is what turns off both the tick and
    // the drawn pose.
    if (!camera) {
        Log::Warning("ParallaxLayer: " + gameObject().Name() +
                     ": the scene has no camera; the layer stays put");
        return;
    }
    m_camera_transform = &camera->gameObject();
    // With a configured reference instead, a camera already away from it shifts the layer on the
    // first tick.
    if (m_use_current_camera_pos)
        m_start_camera_pos = m_camera_transform->Position();
    m_start_pos = gameObject().Position();
}

void ParallaxLayer::FixedUpdate() {
    if (m_camera_transform)
        gameObject().SetPosition(PlaceFor(m_camera_transform->Position()));
}

Vector3 ParallaxLayer::PlaceFor(Vector3 camera) const {
    // With a multiplier of 0.5, a reference x of 10 and a layer start of 4, a camera at 16 puts
    // the layer at 4 + 3 = 7.
    const Vector3 moved = (camera - m_start_camera_pos) * m_multiplier;
    if (m_horizontalOnly)
        return Vector3(m_start_pos.x + moved.x, m_start_pos.y, m_start_pos.z);
    return m_start_pos + moved;
}

bool ParallaxLayer::DrawnPoseOf(const DrawShift&, Vector2& position, float& degrees) const {
    const Camera* camera = m_camera_transform ? m_camera_transform->GetComponent<Camera>() : nullptr;
    // Returns with position and degrees untouched.
    if (!camera)
        return false;
    position = PlaceFor(camera->DrawnPosition()).XY();
    degrees = gameObject().GetRotation().ZAngle();
    return true;
}
