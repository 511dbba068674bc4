#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"

class Legs;

// Plays scripted extensions of the leg (the statue's end sequence). Ends kicking for the scene.
class LegsAnimation : public Component {
    DECLARE_COMPONENT(LegsAnimation);

public:
    void ElongLeg(Vector2 direction, float movement_duration, bool return_leg);
    void ReturnLeg(float movement_duration);

private:
    Ref<Legs> m_legs;
};
