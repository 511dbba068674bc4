/*
 * Holds a clip's samples, given at once or rendered once on demand.
 */
#include "Platform/Audio/AudioClip.h"

// The count is read from the member, which must be declared before it, as the parameter has been
// moved from.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sample_rate)
    : Asset(std::move(name)), m_samples(std::move(samples)), m_frame_count(m_samples.size()),
      m_sample_rate(sample_rate) {
    // Uses up the flag, so Samples never calls the empty renderer.
    std::call_once(m_rendered, [] {});
}

AudioClip::AudioClip(std::string name, size_t frame_count, int sample_rate, Renderer render)
    : Asset(std::move(name)), m_render(std::move(render)), m_frame_count(frame_count),
      m_sample_rate(sample_rate) {}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(m_frame_count) / m_sample_rate);
}

const std::vector<float>& AudioClip::Samples() const {
    std::call_once(m_rendered, [this] {
        m_samples = m_render();
        // Keeps the promised length: a short render is padded with silence, a long one cut.
        m_samples.resize(m_frame_count);
        m_render = nullptr;
    });
    return m_samples;
}
