#pragma once

// How long the last frames took on the wall clock: the whole frame's work (not the wait for the
// next frame) and the part of it spent in physics steps. For diagnostics only; nothing in the
// game's rules may read it, since it differs from run to run.
class FrameTimings {
public:
    // Frames the means are taken over.
    static constexpr int SAMPLES = 30;

    // Mean seconds over the last SAMPLES frames (all of them before there are that many); 0 before
    // the first frame.
    static double MeanFrameSeconds();
    static double MeanPhysicsSeconds();
    // Physics steps a frame ran, over the same frames.
    static double MeanPhysicsSteps();

    // Driven by the frame loop only.
    static void Record(double frame_seconds, double physics_seconds, int physics_steps);
    static void Reset();
};
