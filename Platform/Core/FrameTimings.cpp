/*
 * Keeps the latest frames' figures in three parallel ring buffers that share one write index, and
 * averages them on request.
 */
#include "Platform/Core/FrameTimings.h"

#include <array>
#include <cstddef>

namespace {
struct Samples {
    std::array<double, FrameTimings::SAMPLES> frame{};
    std::array<double, FrameTimings::SAMPLES> physics{};
    std::array<double, FrameTimings::SAMPLES> steps{};
    int count = 0; // recorded so far, up to SAMPLES
    int next = 0;  // where the next one goes
};
Samples g_samples;

double Mean(const std::array<double, FrameTimings::SAMPLES>& values) {
    if (g_samples.count == 0)
        return 0.0;
    double sum = 0.0;
    // Until the ring is full, the samples fill slots 0 to count - 1; after that count stays at
    // SAMPLES. Either way the first count slots are valid, and a sum doesn't care about their
    // order.
    for (int i = 0; i < g_samples.count; ++i)
        sum += values[static_cast<std::size_t>(i)];
    return sum / g_samples.count;
}
} // namespace

double FrameTimings::MeanFrameSeconds() {
    return Mean(g_samples.frame);
}

double FrameTimings::MeanPhysicsSeconds() {
    return Mean(g_samples.physics);
}

double FrameTimings::MeanPhysicsSteps() {
    return Mean(g_samples.steps);
}

void FrameTimings::Record(double frame_seconds, double physics_seconds, int physics_steps) {
    const auto at = static_cast<std::size_t>(g_samples.next);
    g_samples.frame[at] = frame_seconds;
    g_samples.physics[at] = physics_seconds;
    g_samples.steps[at] = physics_steps;
    // With 30 slots, the write after slot 29 goes to slot 0 and replaces the oldest sample.
    g_samples.next = (g_samples.next + 1) % SAMPLES;
    if (g_samples.count < SAMPLES)
        ++g_samples.count;
}

void FrameTimings::Reset() {
    g_samples = Samples();
}
