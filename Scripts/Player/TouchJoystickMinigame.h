#pragma once
#include "Scripts/Joystick/TouchMovableJoystick.h"

class LegMinigameMovement;

// The minigame's joystick: besides telling its receivers, it drives the leg with its deflection
// and stops it on release.
class TouchJoystickMinigame : public TouchMovableJoystick {
    DECLARE_COMPONENT(TouchJoystickMinigame);

protected:
    void UpdateRotation() override;
    void OnTouchEnded() override;

private:
    Ref<LegMinigameMovement> m_leg;
};
