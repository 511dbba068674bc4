#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Object.h"

class AudioClip;
class AudioSource;

// The scene's music on the audio source of its own object: a delayed start with a fade-in,
// repetition by the source or as one-shots with a gap, a fade-off and a second song. With music
// switched off it keeps playing at volume 0. Other components may call it before its creation hook.
class MusicManager : public Component {
    DECLARE_COMPONENT(MusicManager);

public:
    void StartMusic();
    // Ends the pending or repeating song and stops or fades off the sound.
    void StopMusic();
    // Stops the music and plays the second song; FadeIn stays the fade-in parameter from now on.
    void StartSecondSong(float FadeIn);
    // Restarts the first song at once; later starts have no delay either.
    void CancelDelay();

    void OnCreate() override;
    void OnDestroy() override;

private:
    // Finds the source of the manager's object and its full volume, once.
    void FindAudioSource();
    Sequence PlayMusic(const AudioClip* music);
    Sequence FadeIn();
    Sequence FadeOff();
    // Moves the volume from `from` to `to`; the fade parameter is read from the member each frame.
    Sequence Fade(float from, float to, float MusicManager::*duration);
    Sequence RepeatWithGaps(const AudioClip* music);
    void StopPlayMusic();
    void OnMusicIsEnabledChangedListener();

    Ref<AudioSource> m_audio_source;
    const AudioClip* m_music = nullptr;
    const AudioClip* m_music_2 = nullptr; // only a manager whose second song is started names one
    bool m_is_loop = true;
    float m_delay_to_start = 0.0f;
    float m_fade_in_duration = 0.0f;
    float m_fade_off_duration = 1.0f;
    float m_delay_between_loops = 0.0f;
    SequenceHandle m_play_music_coroutine;
    SequenceHandle m_fade_im_coroutine;
    SequenceHandle m_fade_off_coroutine;
    float m_target_volume = 1.0f;
    Subscription m_music_setting_subscription;
};
