/*
 * Reads both axes anew on every call; the direction is the normalized pair, so (0.5, 0) gives (1,
 * 0).
 */
#include "Scripts/PlatformerKit/JoystickPC.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Input/Input.h"

REGISTER_COMPONENT(JoystickPC) {
    r.Base<Joystick>();
}

float JoystickPC::Horizontal() const {
    return Input::GetAxis("Horizontal");
}

float JoystickPC::Vertical() const {
    return Input::GetAxis("Vertical");
}

Vector2 JoystickPC::Direction() const {
    return Vector2(Horizontal(), Vertical()).Normalized();
}
