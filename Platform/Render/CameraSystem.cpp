/*
 * Advances the live follow camera before copying its position to the main camera, which therefore
 * shows this frame's place, not the previous one.
 */
#include "Platform/Render/CameraSystem.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/FollowCamera.h"

void CameraSystem::LateUpdate(float dt) {
    FollowCamera* live = FollowCamera::Live();
    if (!live)
        return;
    live->Advance(dt);
    Camera* main = Camera::Main();
    if (main && main->m_follow_cameras_drive && &main->gameObject() != &live->gameObject())
        main->gameObject().SetPosition(live->gameObject().Position());
}
