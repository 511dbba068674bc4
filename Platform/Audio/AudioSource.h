#pragma once
#include "Platform/Audio/AudioPlayback.h"
#include "Platform/Core/Component.h"

class AudioClip;

// A sound player on a scene object: one current clip with volume, pitch and loop, and one-shots
// of other clips over it. Works before its object is active; sound starts when it is.
class AudioSource : public Component {
    DECLARE_COMPONENT(AudioSource);

public:
    const AudioClip* Clip() const { return m_applied ? m_playback.Clip() : m_clip; }
    void SetClip(const AudioClip* clip);
    // 0..1.
    float Volume() const { return m_applied ? m_playback.Volume() : m_volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_applied ? m_playback.Pitch() : m_pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_applied ? m_playback.Loop() : m_loop; }
    void SetLoop(bool loop);

    // Starts the current clip from its beginning.
    void Play();
    // Ends the current clip and every one-shot.
    void Stop();
    // Plays clip once over whatever sounds, at the volume times volume_scale.
    void PlayOneShot(const AudioClip* clip, float volume_scale = 1.0f);
    // The current clip or any one-shot is sounding.
    bool IsPlaying() const { return m_playback.IsPlaying(); }
    // Seconds into the current clip.
    float Time() const { return m_playback.Time(); }
    AudioPlayback& Playback() { return m_playback; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySceneData();

    const AudioClip* m_clip = nullptr;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_play_on_awake = false;
    bool m_applied = false;
    AudioPlayback m_playback;
};
