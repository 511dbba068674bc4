/*
 * Resamples one clip into a mix, adding to what the buffer holds. Render walks a fractional
 * position through the samples, Sample interpolates between neighbours, and Skip moves the
 * position alone when there is no output. The position carries over between blocks.
 */
#include "Platform/Audio/AudioVoice.h"

#include <cmath>

#include "Platform/Audio/AudioClip.h"

bool AudioVoice::Render(float* out, int frames, double step, float gain_from, float gain_to, bool loop) {
    const double end = static_cast<double>(m_clip->FrameCount());
    // An empty clip ends even when looping; the wrap would otherwise divide by zero.
    if (end == 0.0)
        return false;
    if (!out)
        return Skip(frames, step, end, loop);
    // From 0 to 1 over 4 frames the gains are 0, 0.25, 0.5 and 0.75; the next block starts at 1.
    const float ramp = (gain_to - gain_from) / static_cast<float>(frames > 0 ? frames : 1);
    // NOTE: position and gain live in locals: stores to out could alias the members.
    double position = m_position;
    const float gain = m_gain;
    const std::vector<float>& samples = m_clip->Samples();
    for (int i = 0; i < frames; ++i) {
        if (position >= end) {
            if (!loop) {
                m_position = position;
                return false;
            }
            // Keeps the overshoot: position 101.5 in 100 frames becomes 1.5.
            position = std::fmod(position, end);
        }
        out[i] += Sample(samples, position, loop) * (gain_from + ramp * static_cast<float>(i)) * gain;
        position += step;
    }
    m_position = position;
    // A clip that ends exactly at the block's end is over now, not in the next block.
    return position < end || loop;
}

bool AudioVoice::Skip(int frames, double step, double end, bool loop) {
    double position = m_position + step * static_cast<double>(frames);
    if (position >= end && loop)
        position = std::fmod(position, end);
    m_position = position;
    return position < end || loop;
}

float AudioVoice::Sample(const std::vector<float>& samples, double position, bool loop) {
    const size_t index = static_cast<size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const float a = samples[index];
    // A non-looping clip's last sample fades towards silence.
    float b = 0.0f;
    if (index + 1 < samples.size())
        b = samples[index + 1];
    else if (loop)
        b = samples[0];
    return a + (b - a) * fraction;
}
