#pragma once
#include "Platform/Core/Component.h"

// A hazard that holds on to the player it damages: the frozen ball becomes a child of this object
// and moves with it until the level's reset takes it back.
class CarryThorns : public Component {
    DECLARE_COMPONENT(CarryThorns);

public:
    void Prepare() override;
    void OnTriggerEnter(Collider2D& other) override;
};
