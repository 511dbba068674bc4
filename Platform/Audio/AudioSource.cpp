/*
 * Ties one playback to a component's life: scene values are registered and checked, copied once
 * into the playback, and from then on the playback holds the live state. Every call that changes
 * the playback first applies the scene data, whether or not creation has happened. Enabling
 * attaches it to the mixer, and disabling stops and detaches it.
 */
#include "Platform/Audio/AudioSource.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(AudioSource) {
    r.Optional("m_clip", &AudioSource::m_clip)
        .Field("m_volume", &AudioSource::m_volume)
        .Field("m_pitch", &AudioSource::m_pitch)
        .Field("m_loop", &AudioSource::m_loop)
        .Field("m_play_on_awake", &AudioSource::m_play_on_awake)
        .Validate([](const AudioSource& s, ValidationErrors& e) {
            if (s.m_volume < 0.0f || s.m_volume > 1.0f)
                e.Add("m_volume", "must be within 0..1");
            if (s.m_pitch < 0.0f)
                e.Add("m_pitch", "must not be negative");
        });
}

// Scene data is applied on first use, so calls made before the creation hook see it too.
void AudioSource::ApplySceneData() {
    if (m_applied)
        return;
    m_applied = true;
    m_playback.SetClip(m_clip);
    m_playback.SetVolume(m_volume);
    m_playback.SetPitch(m_pitch);
    m_playback.SetLoop(m_loop);
}

void AudioSource::SetClip(const AudioClip* clip) {
    // Without this, the creation hook would later overwrite the new clip with the scene's.
    ApplySceneData();
    m_playback.SetClip(clip);
}

void AudioSource::SetVolume(float volume) {
    ApplySceneData();
    m_playback.SetVolume(volume);
}

void AudioSource::SetPitch(float pitch) {
    ApplySceneData();
    m_playback.SetPitch(pitch);
}

void AudioSource::SetLoop(bool loop) {
    ApplySceneData();
    m_playback.SetLoop(loop);
}

void AudioSource::Play() {
    ApplySceneData();
    m_playback.Play();
}

void AudioSource::Stop() {
    ApplySceneData();
    m_playback.Stop();
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volume_scale) {
    ApplySceneData();
    m_playback.PlayOneShot(clip, volume_scale);
}

void AudioSource::OnCreate() {
    ApplySceneData();
}

void AudioSource::OnEnable() {
    AudioSystem::Mixer().Attach(m_playback);
    // Asks the playback, not m_clip, because SetClip may have changed the clip since loading. This
    // runs at each enabling, not just the first.
    if (m_play_on_awake && m_playback.Clip())
        m_playback.Play();
}

void AudioSource::OnDisable() {
    // A source switched off falls silent, as its object's sounds would.
    m_playback.Stop();
    // Stopped beforehand, so nothing old resumes on the next attach.
    AudioSystem::Mixer().Detach(m_playback);
}
