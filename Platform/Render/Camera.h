#pragma once
#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"

// The view of the world: orthographic, centred on its object's position, showing
// 2 × m_orthographic_size world units of height on the game's screen whatever its width.
class Camera : public Component {
    DECLARE_COMPONENT(Camera);

public:
    float m_orthographic_size = 5.0f; // half the visible height, world units
    Color m_background_color{0.19f, 0.30f, 0.47f, 1.0f};
    bool m_follow_cameras_drive = true; // the live follow camera moves this camera

    // The camera the world is drawn through: the most recently enabled one, or before any has been
    // enabled (during a scene's creation hooks) the first active one in the scene; nullptr if none.
    static Camera* Main();

    // Where the world is drawn from this frame: the live follow camera's drawn position while it
    // drives this camera (it follows its target's drawn pose), else the camera's own.
    Vector3 DrawnPosition() const;
    // Screen pixels (origin bottom-left) per world unit on the game's screen.
    float PixelsPerUnit() const;
    // A world point on the game's screen, in pixels with the origin bottom-left.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // A screen point in the world, at the camera's z.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
};
