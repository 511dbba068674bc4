#include "Scripts/MusicManager.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Mathf.h"
#include "Platform/Core/Time.h"
#include "Scripts/Player/PlayerData.h"

REGISTER_COMPONENT(MusicManager) {
    r.State("m_audio_source", &MusicManager::m_audio_source)
        .Field("m_music", &MusicManager::m_music)
        .Optional("m_music_2", &MusicManager::m_music_2)
        .Field("m_is_loop", &MusicManager::m_is_loop)
        .Field("m_delay_to_start", &MusicManager::m_delay_to_start)
        .Field("m_fade_in_duration", &MusicManager::m_fade_in_duration)
        .Field("m_fade_off_duration", &MusicManager::m_fade_off_duration)
        .Field("m_delay_between_loops", &MusicManager::m_delay_between_loops)
        .State("m_play_music_coroutine", &MusicManager::m_play_music_coroutine)
        .State("m_fade_im_coroutine", &MusicManager::m_fade_im_coroutine)
        .State("m_fade_off_coroutine", &MusicManager::m_fade_off_coroutine)
        .State("m_target_volume", &MusicManager::m_target_volume)
        .Operation("StartMusic", &MusicManager::StartMusic)
        .Operation("StopMusic", &MusicManager::StopMusic)
        .Operation("StartSecondSong", &MusicManager::StartSecondSong)
        .Operation("CancelDelay", &MusicManager::CancelDelay)
        .Requires<AudioSource>();
}

void MusicManager::OnCreate() {
    FindAudioSource();
    if (!PlayerData::IsMusicEnabled())
        m_audio_source->SetVolume(0.0f);
    m_music_setting_subscription =
        PlayerData::MusicIsEnabledChangedEvend.Add([this] { OnMusicIsEnabledChangedListener(); });
}

void MusicManager::OnDestroy() {
    m_music_setting_subscription.Reset();
}

// Other components may call before the creation hook: the full volume is the source's before any
// fade or the music setting writes it.
void MusicManager::FindAudioSource() {
    if (m_audio_source)
        return;
    m_audio_source = GetComponent<AudioSource>();
    m_target_volume = m_audio_source->Volume();
}

void MusicManager::OnMusicIsEnabledChangedListener() {
    m_audio_source->SetVolume(PlayerData::IsMusicEnabled() ? m_target_volume : 0.0f);
}

void MusicManager::StartMusic() {
    FindAudioSource();
    m_play_music_coroutine = StartSequence(PlayMusic(m_music));
}

void MusicManager::StopMusic() {
    FindAudioSource();
    StopPlayMusic();
    if (m_fade_off_duration == 0.0f) {
        m_audio_source->Stop();
        return;
    }
    // NOTE: a fade-off or fade-in still running goes on beside the new one.
    m_fade_off_coroutine = StartSequence(FadeOff());
}

void MusicManager::StartSecondSong(float FadeIn) {
    StopMusic();
    // NOTE: this halts the fade-off just started, so the first song sounds on until the second
    // replaces it (or, as a one-shot, to its end).
    if (m_fade_off_coroutine) {
        StopSequence(m_fade_off_coroutine);
        m_fade_off_coroutine = {};
    }
    m_fade_in_duration = FadeIn;
    m_play_music_coroutine = StartSequence(PlayMusic(m_music_2));
}

void MusicManager::CancelDelay() {
    FindAudioSource();
    StopPlayMusic();
    m_audio_source->Stop();
    m_delay_to_start = 0.0f;
    m_play_music_coroutine = StartSequence(PlayMusic(m_music));
}

void MusicManager::StopPlayMusic() {
    if (m_play_music_coroutine) {
        StopSequence(m_play_music_coroutine);
        m_play_music_coroutine = {};
    }
}

Sequence MusicManager::PlayMusic(const AudioClip* music) {
    co_await Seconds(m_delay_to_start);
    // The fade-in's first step runs before the song starts, so it begins silent.
    m_fade_im_coroutine = StartSequence(FadeIn());
    if (m_is_loop && m_delay_between_loops == 0.0f) {
        // Whether the clip repeats is the source's own loop setting.
        m_audio_source->SetClip(music);
        m_audio_source->Play();
        co_await NextFrame();
    } else if (m_is_loop) {
        co_await RepeatWithGaps(music);
    } else {
        m_audio_source->PlayOneShot(music);
    }
}

Sequence MusicManager::RepeatWithGaps(const AudioClip* music) {
    // A manager without a second song has nothing to repeat.
    if (!music)
        co_return;
    for (;;) {
        m_audio_source->PlayOneShot(music);
        co_await Seconds(music->Length() + m_delay_between_loops);
    }
}

Sequence MusicManager::FadeIn() {
    if (!PlayerData::IsMusicEnabled())
        co_return;
    co_await Fade(0.0f, m_target_volume, &MusicManager::m_fade_in_duration);
}

Sequence MusicManager::FadeOff() {
    if (!PlayerData::IsMusicEnabled()) {
        m_audio_source->SetVolume(0.0f);
        m_audio_source->Stop();
        co_return;
    }
    co_await Fade(m_audio_source->Volume(), 0.0f, &MusicManager::m_fade_off_duration);
    m_audio_source->Stop();
}

Sequence MusicManager::Fade(float from, float to, float MusicManager::*duration) {
    // NOTE: the progress grows by delta ÷ d but is compared with d, so a fade with parameter d
    // takes d × d seconds: 4 s for d = 2, a quarter second for d = 0.5.
    float t = 0.0f;
    while (t < this->*duration) {
        const float d = this->*duration;
        m_audio_source->SetVolume(Mathf::Lerp(from, to, t / d));
        t += Time::DeltaTime() / d;
        co_await EndOfFrame();
    }
    m_audio_source->SetVolume(to);
}
