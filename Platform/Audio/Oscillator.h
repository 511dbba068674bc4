#pragma once
#include <cstdint>

#include "Platform/Audio/SynthDefinition.h"

// One waveform at a changing frequency. Square and saw are band-limited (PolyBLEP) so high
// notes do not alias; noise is white, from a seeded generator so a render is repeatable.
class Oscillator {
public:
    Oscillator(Waveform wave, float duty, uint32_t seed);

    // Writes count samples (-1..1) to out; increment is the frequency over the sample rate, below 0.5.
    void Fill(float* out, int count, float increment);

private:
    template <typename Shape>
    void Run(float* out, int count, float increment, Shape shape);
    void FillNoise(float* out, int count);

    Waveform m_wave;
    float m_duty;
    float m_phase = 0.0f;
    uint32_t m_noise_state;
};
