#pragma once
#include "Platform/Core/WorldSystem.h"

// After the frame's ticks and animators: the live follow camera glides after its target and takes
// the main camera with it. Runs in every world, headless too (the game reads the camera).
class CameraSystem : public WorldSystem {
public:
    // After the animators (100) and the IK chains (200), before the particles (400).
    static constexpr int PRIORITY = 300;

    int Priority() const override { return PRIORITY; }
    void LateUpdate(float dt) override;
};
