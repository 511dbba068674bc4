#pragma once

// An engine service driven by the frame loop (physics, animators, cameras, particles, rendering).
// Systems run in the order of their priority within each phase.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Lower runs first.
    virtual int Priority() const { return 0; }
    // One physics step of dt seconds, after the physics ticks.
    virtual void PhysicsStep(float) {}
    // After the frame ticks and the sequences' frame step: animators, IK, cameras, particles.
    virtual void LateUpdate(float) {}
    // Drawing (windowed or screenshot runs only).
    virtual void Render() {}
    // Before a scene's objects are destroyed by a load.
    virtual void OnSceneUnloading() {}
};
