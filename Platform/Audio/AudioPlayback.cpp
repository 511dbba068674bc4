/*
 * Keeps the state of one source's sound behind a lock. The setters and play calls change that
 * state, and Render, called by the mixer, adds the main voice and the one-shots to the output and
 * drops voices that have ended. A volume change is ramped over one block, from the last rendered
 * volume to the current one. Play and PlayOneShot fill a record under the lock but raise the event
 * after releasing it, since the mutex is not recursive and a listener may call back into the
 * playback.
 */
#include "Platform/Audio/AudioPlayback.h"

#include <algorithm>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Log.h"

namespace {
double Step(const AudioClip& clip, float pitch, int output_rate) {
    // Clip frames to move per output frame: a clip at 22050 with pitch 1 steps 0.5 on a 44100
    // output.
    return static_cast<double>(pitch) * clip.SampleRate() / output_rate;
}
} // namespace

AudioPlayback::AudioPlayback() {
    // The list never outgrows this capacity, so adding a one-shot does not reallocate while the
    // lock is held.
    m_one_shots.reserve(MAX_ONE_SHOTS);
}

AudioPlayback::~AudioPlayback() {
    // Detach takes the mixer's lock, so it waits for a mix in progress before the members are
    // destroyed.
    if (m_mixer)
        m_mixer->Detach(*this);
}

void AudioPlayback::SetClip(const AudioClip* clip) {
    std::lock_guard lock(m_mutex);
    if (clip == m_clip)
        return;
    m_clip = clip;
    // The main voice holds its own clip pointer and would go on sounding the old clip if it were
    // not ended here.
    m_main_playing = false;
}

const AudioClip* AudioPlayback::Clip() const {
    std::lock_guard lock(m_mutex);
    return m_clip;
}

void AudioPlayback::SetVolume(float volume) {
    std::lock_guard lock(m_mutex);
    // NOTE: written so that NaN becomes 0.
    m_volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

float AudioPlayback::Volume() const {
    std::lock_guard lock(m_mutex);
    return m_volume;
}

void AudioPlayback::SetPitch(float pitch) {
    std::lock_guard lock(m_mutex);
    // NaN fails the comparison and becomes 0 as well.
    m_pitch = pitch > 0.0f ? pitch : 0.0f;
}

float AudioPlayback::Pitch() const {
    std::lock_guard lock(m_mutex);
    return m_pitch;
}

void AudioPlayback::SetLoop(bool loop) {
    std::lock_guard lock(m_mutex);
    m_loop = loop;
}

bool AudioPlayback::Loop() const {
    std::lock_guard lock(m_mutex);
    return m_loop;
}

void AudioPlayback::Play() {
    AudioPlayRecord record;
    {
        std::lock_guard lock(m_mutex);
        if (!m_clip)
            return;
        // Render leaves m_rendered_volume alone while nothing sounds, so it may be stale. Starting
        // from silence takes the current volume, without a ramp from an old one.
        if (!IsPlayingLocked())
            m_rendered_volume = m_volume;
        m_main = AudioVoice(m_clip, 1.0f);
        m_main_playing = true;
        record = {m_clip, false, m_volume, m_pitch};
    }
    played.Raise(record);
}

void AudioPlayback::Stop() {
    std::lock_guard lock(m_mutex);
    m_main_playing = false;
    m_one_shots.clear();
}

void AudioPlayback::PlayOneShot(const AudioClip* clip, float volume_scale) {
    if (!clip) {
        Log::Warning("Audio: PlayOneShot was called with no clip");
        return;
    }
    const float scale = volume_scale > 0.0f ? volume_scale : 0.0f;
    AudioPlayRecord record;
    {
        std::lock_guard lock(m_mutex);
        if (!IsPlayingLocked())
            m_rendered_volume = m_volume;
        // New one-shots go to the back and RenderOneShots keeps their order, so the front is the
        // oldest.
        if (m_one_shots.size() == MAX_ONE_SHOTS)
            m_one_shots.erase(m_one_shots.begin());
        m_one_shots.emplace_back(clip, scale);
        record = {clip, true, m_volume * scale, m_pitch};
    }
    played.Raise(record);
}

bool AudioPlayback::IsPlaying() const {
    std::lock_guard lock(m_mutex);
    return IsPlayingLocked();
}

float AudioPlayback::Time() const {
    std::lock_guard lock(m_mutex);
    // This also covers a playback never started, whose main voice has no clip to ask for a rate.
    if (!m_main_playing)
        return 0.0f;
    return static_cast<float>(m_main.Position() / m_main.Clip()->SampleRate());
}

void AudioPlayback::Render(float* out, int frames, int output_rate) {
    std::lock_guard lock(m_mutex);
    if (!IsPlayingLocked())
        return;
    const float gain_from = m_rendered_volume;
    if (m_main_playing)
        m_main_playing = m_main.Render(out, frames, Step(*m_main.Clip(), m_pitch, output_rate), gain_from,
                                       m_volume, m_loop);
    RenderOneShots(out, frames, output_rate, gain_from);
    m_rendered_volume = m_volume;
}

void AudioPlayback::RenderOneShots(float* out, int frames, int output_rate, float gain_from) {
    // Voices still sounding are moved down over the ended ones: from A, B, C with B ended, A and C
    // remain in order. kept never passes the voice being read.
    size_t kept = 0;
    for (AudioVoice& voice : m_one_shots) {
        if (voice.Render(out, frames, Step(*voice.Clip(), m_pitch, output_rate), gain_from, m_volume, false))
            m_one_shots[kept++] = voice;
    }
    m_one_shots.resize(kept);
}
