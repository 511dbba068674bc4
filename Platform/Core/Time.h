#pragma once

// Game time. Frame delta is the real (headless: fixed) delta capped at MAXIMUM_DELTA, times the
// time scale; during physics ticks DeltaTime() is the physics step.
class Time {
public:
    static constexpr float MAXIMUM_DELTA = 1.0f / 3.0f;
    static constexpr float FIXED_DELTA = 0.02f;

    // Scaled seconds of the last frame (the physics step inside physics ticks).
    static float DeltaTime();
    // Unscaled, capped seconds of the last frame.
    static float UnscaledDeltaTime();
    // Scaled seconds since the game started.
    static float TimeSinceStart();
    static double TimeSinceStartPrecise();
    // Unscaled seconds since the game started.
    static double UnscaledTime();
    static float FixedDeltaTime() { return FIXED_DELTA; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long FrameCount();

    // Frames per second the windowed loop aims for; -1 means as fast as it can.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Driven by the frame loop only.
    static void BeginFrame(float real_delta);
    static void BeginPhysicsTick();
    static void EndPhysicsTick();
    static void Reset();
};
