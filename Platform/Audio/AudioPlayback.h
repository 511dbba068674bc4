#pragma once
#include <mutex>
#include <vector>

#include "Platform/Audio/AudioVoice.h"
#include "Platform/Core/Event.h"

class AudioClip;
class AudioMixer;

// What a playback was asked to play, for listeners such as a test's audio recorder.
struct AudioPlayRecord {
    const AudioClip* clip = nullptr;
    bool one_shot = false;
    // The playback's volume times the one-shot's volume scale, and the pitch, at the call.
    float volume = 1.0f;
    float pitch = 1.0f;
};

// The sound of one audio source: a current clip (looping or not) and one-shots of any clips
// over it, all under the source's volume and pitch. The game calls it on the main thread; a
// mixer renders it, possibly on the audio device's thread, so every call takes its lock.
class AudioPlayback {
public:
    // One-shots sounding at once on one playback; a further one replaces the oldest.
    static constexpr size_t MAX_ONE_SHOTS = 16;

    AudioPlayback();
    // Leaves the mixer it is attached to.
    ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    // The clip Play() starts; may be null. A different clip ends the current one (one-shots go on).
    void SetClip(const AudioClip* clip);
    const AudioClip* Clip() const;
    // 0..1 (clamped), applied at once to everything sounding.
    void SetVolume(float volume);
    float Volume() const;
    // Playback rate: 2 plays an octave higher in half the time. At least 0 (0 holds still).
    void SetPitch(float pitch);
    float Pitch() const;
    // Whether the current clip starts again at its end; one-shots never loop.
    void SetLoop(bool loop);
    bool Loop() const;

    // Starts the current clip from its beginning (restarts it if sounding); nothing without a clip.
    void Play();
    // Ends the current clip and every one-shot.
    void Stop();
    // Plays clip once over whatever sounds, at the playback's volume times volume_scale (at least 0).
    // A null clip is logged and ignored.
    void PlayOneShot(const AudioClip* clip, float volume_scale = 1.0f);
    // True while the current clip or any one-shot sounds.
    bool IsPlaying() const;
    // Seconds into the current clip (at its own rate, so pitch 2 moves it twice as fast); 0 when stopped.
    float Time() const;

    // Raised on the calling thread by Play and PlayOneShot when they start a sound.
    Event<const AudioPlayRecord&> played;

    // Mixer side: adds frames of output at output_rate frames per second to out and advances; a
    // null out only advances (the null device), rendering no clip.
    void Render(float* out, int frames, int output_rate);

private:
    friend class AudioMixer;
    bool IsPlayingLocked() const { return m_main_playing || !m_one_shots.empty(); }
    void RenderOneShots(float* out, int frames, int output_rate, float gain_from);

    mutable std::mutex m_mutex;
    const AudioClip* m_clip = nullptr;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    AudioVoice m_main;
    bool m_main_playing = false;
    std::vector<AudioVoice> m_one_shots;
    // Volume at the end of the last rendered block, the start of the next block's ramp.
    float m_rendered_volume = 1.0f;
    // Main thread only.
    AudioMixer* m_mixer = nullptr;
};
