/*
 * Stores a clip's samples and derives its length from their count: 22050 samples at 44100 last 0.5
 * seconds.
 */
#include "Platform/Audio/AudioClip.h"

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sample_rate)
    : Asset(std::move(name)), m_samples(std::move(samples)), m_sample_rate(sample_rate) {}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(m_samples.size()) / m_sample_rate);
}
