#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Platform/Core/Asset.h"

// A sound in memory: mono float samples in -1..1 at one sample rate. Immutable once made; the
// asset library owns clips for the whole run, so playbacks hold plain pointers to them.
class AudioClip : public Asset {
public:
    static constexpr const char* ASSET_TYPE = "AudioClip";

    // sample_rate in frames per second, above 0.
    AudioClip(std::string name, std::vector<float> samples, int sample_rate);

    // Seconds.
    float Length() const;
    // Frames per second.
    int SampleRate() const { return m_sample_rate; }
    size_t FrameCount() const { return m_samples.size(); }
    const std::vector<float>& Samples() const { return m_samples; }

private:
    std::vector<float> m_samples;
    int m_sample_rate;
};
