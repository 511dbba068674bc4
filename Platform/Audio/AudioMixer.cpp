/*
 * Sums the attached playbacks into one clamped stream, pulled either by a device's thread through
 * Mix or by the main thread through Advance. The playback list is guarded by m_mutex, because both
 * threads reach it. A background opening leaves its result in m_opening; Advance adopts it on the
 * main thread and from then on no longer moves the playbacks itself.
 */
#include "Platform/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioPlayback.h"
#include "Platform/Audio/SdlAudioDevice.h"
#include "Platform/Core/Log.h"

AudioMixer::AudioMixer() : m_scratch(BLOCK_FRAMES) {}

AudioMixer::~AudioMixer() {
    // With the device gone its thread can no longer be in Mix, so the list is read without the
    // lock.
    CloseDevice();
    for (AudioPlayback* playback : m_playbacks)
        playback->m_mixer = nullptr;
}

bool AudioMixer::OpenDevice() {
    if (m_device)
        return true;
    auto device = std::make_unique<SdlAudioDevice>();
    std::string problem;
    if (!device->Open(*this, problem)) {
        Log::Warning(problem);
        return false;
    }
    m_device = std::move(device);
    m_device->Start();
    return true;
}

void AudioMixer::OpenDeviceInBackground() {
    if (m_device || m_opener.joinable())
        return;
    m_opened = false;
    m_opener = std::thread([this] {
        auto device = std::make_unique<SdlAudioDevice>();
        if (device->Open(*this, m_open_problem))
            m_opening = std::move(device);
        SdlAudioDevice::EndThreadState();
        // Set last: it tells the main thread that the results above are complete.
        m_opened = true;
    });
}

void AudioMixer::AdoptOpenedDevice() {
    if (!m_opener.joinable() || !m_opened)
        return;
    m_opener.join();
    if (!m_opening) {
        Log::Warning(m_open_problem);
        return;
    }
    m_device = std::move(m_opening);
    m_pending_frames = 0.0;
    m_device->Start();
}

void AudioMixer::CloseDevice() {
    if (m_opener.joinable())
        m_opener.join();
    m_opening.reset();
    // The device's destructor waits for its thread to leave Mix.
    m_device.reset();
    m_pending_frames = 0.0;
}

void AudioMixer::Attach(AudioPlayback& playback) {
    if (playback.m_mixer == this)
        return;
    // Done before locking, so that two mixers' mutexes are never held together here.
    if (playback.m_mixer)
        playback.m_mixer->Detach(playback);
    std::lock_guard lock(m_mutex);
    m_playbacks.push_back(&playback);
    playback.m_mixer = this;
}

void AudioMixer::Detach(AudioPlayback& playback) {
    // Waits for a running mix, so the device's thread is done with the playback once this returns.
    std::lock_guard lock(m_mutex);
    std::erase(m_playbacks, &playback);
    if (playback.m_mixer == this)
        playback.m_mixer = nullptr;
}

void AudioMixer::Advance(float seconds) {
    AdoptOpenedDevice();
    // Written this way round, the test also turns away NaN.
    if (m_device || !(seconds > 0.0f))
        return;
    // The fraction is carried over: 1/64 s is 689.0625 frames, so 689 are due now, as 512 and 177,
    // and 0.0625 waits.
    m_pending_frames += static_cast<double>(seconds) * OUTPUT_RATE;
    const double whole = std::floor(m_pending_frames);
    m_pending_frames -= whole;
    for (double left = whole; left > 0.0; left -= BLOCK_FRAMES) {
        const int frames = static_cast<int>(std::min(left, static_cast<double>(BLOCK_FRAMES)));
        // A recording device hears the real mix; otherwise nothing is rendered.
        if (m_capture) {
            Mix(m_scratch.data(), frames);
            m_capture(m_scratch.data(), frames);
        } else {
            Skip(frames);
        }
    }
}

void AudioMixer::Skip(int frames) {
    std::lock_guard lock(m_mutex);
    for (AudioPlayback* playback : m_playbacks)
        playback->Render(nullptr, frames, OUTPUT_RATE);
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    {
        std::lock_guard lock(m_mutex);
        for (AudioPlayback* playback : m_playbacks)
            playback->Render(out, frames, OUTPUT_RATE);
    }
    // Clamped after the sum, so that 0.8 + 0.7 - 0.6 stays 0.9.
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
