#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Core/Asset.h"

// A sound in memory: mono float samples in -1..1 at one sample rate. Immutable once made; the
// asset library owns clips for the whole run, so playbacks hold plain pointers to them. A clip
// made from a renderer has its length at once and its samples on first use: a run that never
// sounds it (headless) never renders it.
class AudioClip : public Asset {
public:
    static constexpr const char* ASSET_TYPE = "AudioClip";
    using Renderer = std::function<std::vector<float>()>;

    // sample_rate in frames per second, above 0.
    AudioClip(std::string name, std::vector<float> samples, int sample_rate);
    // render makes frame_count samples when they are first asked for.
    AudioClip(std::string name, size_t frame_count, int sample_rate, Renderer render);

    // Seconds.
    float Length() const;
    // Frames per second.
    int SampleRate() const { return m_sample_rate; }
    size_t FrameCount() const { return m_frame_count; }
    // Renders them first if they are not yet; safe from any thread (others wait for the render).
    const std::vector<float>& Samples() const;

private:
    mutable std::once_flag m_rendered;
    mutable Renderer m_render;
    mutable std::vector<float> m_samples;
    size_t m_frame_count;
    int m_sample_rate;
};
