#pragma once
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Time.h"

// Runs frames of frame_seconds (unscaled) for seconds, delivering due main-thread callbacks in
// each, as the frame loop does.
inline void RunFrames(double seconds, float frame_seconds = 1.0f / 60.0f) {
    const double end = Time::UnscaledTime() + seconds - 1e-9;
    while (Time::UnscaledTime() < end) {
        Time::BeginFrame(frame_seconds);
        MainThread::DeliverDue();
    }
}
