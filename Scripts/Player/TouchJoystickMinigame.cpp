/*
 * Passes the joystick's deflection on to the leg. Each override calls the base first, so the leg
 * gets the values as they stand after the base's update.
 */
#include "Scripts/Player/TouchJoystickMinigame.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Player/LegMinigameMovement.h"

REGISTER_COMPONENT(TouchJoystickMinigame) {
    r.Base<TouchMovableJoystick>().Field("m_leg", &TouchJoystickMinigame::m_leg);
}

void TouchJoystickMinigame::UpdateRotation() {
    TouchMovableJoystick::UpdateRotation();
    m_leg->Move(Magnitude());
    m_leg->Rotate(Horizontal(), Vertical(), Magnitude());
}

void TouchJoystickMinigame::OnTouchEnded() {
    TouchMovableJoystick::OnTouchEnded();
    m_leg->StopMovement();
}
