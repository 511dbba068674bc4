/*
 * Fills blocks of samples with one waveform. Fill picks a shape by wave type and Run calls it once
 * per sample, advancing a phase measured in turns, from 0 up to 1. The phase is stored back after
 * a block, so consecutive calls join without a jump. Noise skips the phase and advances its own
 * random state instead.
 */
#include "Platform/Audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace {
// The correction that rounds a step of the waveform at phase 0 over one sample either side.
float PolyBlep(float phase, float increment) {
    // Runs from -1 back to 0 just after the edge, and below from 0 up to 1 just before it, so a
    // saw passes through 0 at its wrap: 1 - 1 before, -1 + 1 after.
    if (phase < increment) {
        const float t = phase / increment;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - increment) {
        const float t = (phase - 1.0f) / increment;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Corrects by one turn at most, which is enough while increment stays below 0.5 and duty within
// 0..1.
float Wrap(float phase) {
    return phase >= 1.0f ? phase - 1.0f : (phase < 0.0f ? phase + 1.0f : phase);
}
} // namespace

// A zero state would stay zero through xorshift, so a zero seed is replaced.
Oscillator::Oscillator(Waveform wave, float duty, uint32_t seed)
    : m_wave(wave), m_duty(duty), m_noise_state(seed != 0 ? seed : 0x9E3779B9u) {}

void Oscillator::Fill(float* out, int count, float increment) {
    constexpr float TURN = 2.0f * std::numbers::pi_v<float>;
    const float duty = m_duty;
    switch (m_wave) {
    case Waveform::Sine:
        Run(out, count, increment, [](float phase, float) { return std::sin(TURN * phase); });
        return;
    case Waveform::Square:
        Run(out, count, increment, [duty](float phase, float step) {
            const float naive = phase < duty ? 1.0f : -1.0f;
            return naive + PolyBlep(phase, step) - PolyBlep(Wrap(phase - duty), step);
        });
        return;
    case Waveform::Triangle:
        Run(out, count, increment, [](float phase, float) { return 1.0f - 4.0f * std::fabs(phase - 0.5f); });
        return;
    case Waveform::Saw:
        Run(out, count, increment,
            [](float phase, float step) { return 2.0f * phase - 1.0f - PolyBlep(phase, step); });
        return;
    case Waveform::Noise:
        FillNoise(out, count);
        return;
    }
}

// NOTE: the phase lives in a local while a block runs, for the same aliasing reason as the filter's state.
template <typename Shape>
void Oscillator::Run(float* out, int count, float increment, Shape shape) {
    float phase = m_phase;
    for (int i = 0; i < count; ++i) {
        out[i] = shape(phase, increment);
        phase = Wrap(phase + increment);
    }
    m_phase = phase;
}

void Oscillator::FillNoise(float* out, int count) {
    uint32_t state = m_noise_state;
    for (int i = 0; i < count; ++i) {
        // xorshift32
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        out[i] = static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    m_noise_state = state;
}
