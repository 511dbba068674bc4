#include "Platform/Audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

StateVariableFilter::StateVariableFilter(FilterType type, float resonance)
    : m_type(type), m_k(1.0f / resonance) {}

void StateVariableFilter::SetCutoff(float cutoff, int sample_rate) {
    const float highest = 0.45f * static_cast<float>(sample_rate);
    const float g =
        std::tan(std::numbers::pi_v<float> * std::min(cutoff, highest) / static_cast<float>(sample_rate));
    m_a1 = 1.0f / (1.0f + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

// NOTE: the state lives in locals while a block runs: stores through samples could alias the
// members, which would make the compiler reload them every sample.
template <typename Output>
void StateVariableFilter::Run(float* samples, int count, Output output) {
    float ic1 = m_ic1;
    float ic2 = m_ic2;
    const float a1 = m_a1, a2 = m_a2, a3 = m_a3, k = m_k;
    for (int i = 0; i < count; ++i) {
        const float input = samples[i];
        const float v3 = input - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        samples[i] = output(input, v1, v2, k);
    }
    m_ic1 = ic1;
    m_ic2 = ic2;
}

void StateVariableFilter::Process(float* samples, int count) {
    switch (m_type) {
    case FilterType::None:
        return;
    case FilterType::LowPass:
        Run(samples, count, [](float, float, float low, float) { return low; });
        return;
    case FilterType::HighPass:
        Run(samples, count, [](float in, float band, float low, float k) { return in - k * band - low; });
        return;
    case FilterType::BandPass:
        // Scaled for unit gain at the centre whatever the resonance.
        Run(samples, count, [](float, float band, float, float k) { return k * band; });
        return;
    }
}
