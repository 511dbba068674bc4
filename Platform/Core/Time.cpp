/*
 * Keeps one process-wide clock that BeginFrame advances and the getters read. Times are summed as
 * doubles, so that small deltas are not lost as the total grows. Between BeginPhysicsTick and
 * EndPhysicsTick only DeltaTime changes its answer.
 */
#include "Platform/Core/Time.h"

#include <algorithm>

namespace {
struct Clock {
    float delta = 0.0f;
    float unscaled_delta = 0.0f;
    double time = 0.0;
    double unscaled_time = 0.0;
    float scale = 1.0f;
    // Starts below zero so that the first BeginFrame makes it frame 0.
    long frame = -1;
    bool in_physics = false;
    int target_frame_rate = 60;
};
Clock g_clock;
} // namespace

float Time::DeltaTime() {
    return g_clock.in_physics ? FIXED_DELTA : g_clock.delta;
}
float Time::UnscaledDeltaTime() {
    return g_clock.unscaled_delta;
}
float Time::TimeSinceStart() {
    return static_cast<float>(g_clock.time);
}
double Time::TimeSinceStartPrecise() {
    return g_clock.time;
}
double Time::UnscaledTime() {
    return g_clock.unscaled_time;
}
float Time::TimeScale() {
    return g_clock.scale;
}
void Time::SetTimeScale(float scale) {
    g_clock.scale = std::max(0.0f, scale);
}
long Time::FrameCount() {
    return g_clock.frame;
}
int Time::TargetFrameRate() {
    return g_clock.target_frame_rate;
}
void Time::SetTargetFrameRate(int fps) {
    g_clock.target_frame_rate = fps;
}

void Time::BeginFrame(float real_delta) {
    // With real_delta 0.5 and scale 2, the unscaled delta is capped at 1/3 and delta becomes 2/3;
    // a negative real_delta counts as 0.
    g_clock.unscaled_delta = std::clamp(real_delta, 0.0f, MAXIMUM_DELTA);
    g_clock.delta = g_clock.unscaled_delta * g_clock.scale;
    g_clock.time += g_clock.delta;
    g_clock.unscaled_time += g_clock.unscaled_delta;
    ++g_clock.frame;
}

void Time::BeginPhysicsTick() {
    g_clock.in_physics = true;
}
void Time::EndPhysicsTick() {
    g_clock.in_physics = false;
}
void Time::Reset() {
    g_clock = Clock();
}
