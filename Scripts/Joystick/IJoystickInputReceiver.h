#pragma once
#include "Platform/Core/Vector.h"

// Hears the touch joystick: the drag direction every frame of a drag, and the release.
class IJoystickInputReceiver {
public:
    virtual ~IJoystickInputReceiver() = default;
    // The drag direction of the current frame; may be zero.
    virtual void UpdateRotation(Vector2 direction) = 0;
    // The finger was lifted; last_direction is the release direction and may be zero.
    virtual void OnTouchEnded(Vector2 last_direction) = 0;
};
