#include "Platform/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioPlayback.h"
#include "Platform/Audio/SdlAudioDevice.h"

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() {
    CloseDevice();
    for (AudioPlayback* playback : m_playbacks)
        playback->m_mixer = nullptr;
}

bool AudioMixer::OpenDevice() {
    if (m_device)
        return true;
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Open(*this))
        return false;
    m_device = std::move(device);
    return true;
}

void AudioMixer::CloseDevice() {
    // The device's destructor waits for its thread to leave Mix.
    m_device.reset();
    m_pending_frames = 0.0;
}

void AudioMixer::Attach(AudioPlayback& playback) {
    if (playback.m_mixer == this)
        return;
    if (playback.m_mixer)
        playback.m_mixer->Detach(playback);
    std::lock_guard lock(m_mutex);
    m_playbacks.push_back(&playback);
    playback.m_mixer = this;
}

void AudioMixer::Detach(AudioPlayback& playback) {
    std::lock_guard lock(m_mutex);
    std::erase(m_playbacks, &playback);
    if (playback.m_mixer == this)
        playback.m_mixer = nullptr;
}

void AudioMixer::Advance(float seconds) {
    if (m_device || !(seconds > 0.0f))
        return;
    m_pending_frames += static_cast<double>(seconds) * OUTPUT_RATE;
    const double whole = std::floor(m_pending_frames);
    m_pending_frames -= whole;
    std::lock_guard lock(m_mutex);
    for (double left = whole; left > 0.0; left -= BLOCK_FRAMES) {
        const int frames = static_cast<int>(std::min(left, static_cast<double>(BLOCK_FRAMES)));
        for (AudioPlayback* playback : m_playbacks)
            playback->Render(nullptr, frames, OUTPUT_RATE);
    }
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    {
        std::lock_guard lock(m_mutex);
        for (AudioPlayback* playback : m_playbacks)
            playback->Render(out, frames, OUTPUT_RATE);
    }
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
