#pragma once
#include "Platform/Audio/SynthDefinition.h"

// A two-pole resonant filter (trapezoidal state-variable form: stable while its cutoff moves).
class StateVariableFilter {
public:
    StateVariableFilter(FilterType type, float resonance);

    // Cutoff in hertz at sample_rate; kept below the Nyquist frequency.
    void SetCutoff(float cutoff, int sample_rate);
    // Filters count samples in place.
    void Process(float* samples, int count);

private:
    template <typename Output>
    void Run(float* samples, int count, Output output);

    FilterType m_type;
    float m_k;
    float m_a1 = 0.0f;
    float m_a2 = 0.0f;
    float m_a3 = 0.0f;
    float m_ic1 = 0.0f;
    float m_ic2 = 0.0f;
};
