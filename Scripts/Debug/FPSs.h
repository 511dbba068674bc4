#pragma once
#include "Platform/Core/Component.h"

// Fixes the game's target frame rate at 60 frames per second.
class FPSs : public Component {
    DECLARE_COMPONENT(FPSs);

public:
    void OnCreate() override;
};
