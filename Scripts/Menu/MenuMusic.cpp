/*
 * Plays the main menu's sounds on two audio sources and fades one of them to silence. The title
 * effect goes to the effects source, which the fade never touches; the story's music shares the
 * music source, so a fade lowers it together with whatever else sounds there. The public methods
 * are registered as operations, so they can be reached by name.
 */
#include "Scripts/Menu/MenuMusic.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"

REGISTER_COMPONENT(MenuMusic) {
    r.Field("m_music_audio_source", &MenuMusic::m_music_audio_source)
        .Field("m_effects_audio_source", &MenuMusic::m_effects_audio_source)
        .Optional("m_menu_theme_audio_clip", &MenuMusic::m_menu_theme_audio_clip)
        .Field("m_intro_theme_audio_clip", &MenuMusic::m_intro_theme_audio_clip)
        .Field("m_title_effect_audio_clip", &MenuMusic::m_title_effect_audio_clip)
        .Operation("PlayTitleSoundEffect", &MenuMusic::PlayTitleSoundEffect)
        .Operation("PlayMenuTheme", &MenuMusic::PlayMenuTheme)
        .Operation("FadeOutMusic", &MenuMusic::FadeOutMusic)
        .Operation("StartIntroMusic", &MenuMusic::StartIntroMusic);
}

void MenuMusic::PlayTitleSoundEffect() {
    m_effects_audio_source->PlayOneShot(m_title_effect_audio_clip);
}

void MenuMusic::PlayMenuTheme() {}

void MenuMusic::StartIntroMusic() {
    m_music_audio_source->PlayOneShot(m_intro_theme_audio_clip);
}

void MenuMusic::FadeOutMusic(float fadeOutTime) {
    StartSequence(FadeOut(fadeOutTime));
}

Sequence MenuMusic::FadeOut(float fadeOutTime) {
    // Steps are shares of this starting volume rather than of the current one, which keeps the
    // fade linear: from 0.8 over 2 seconds, a frame of 0.5 seconds takes off 0.2.
    const float start_volume = m_music_audio_source->Volume();
    while (m_music_audio_source->Volume() > 0.0f) {
        // A fade of no time empties the volume in the first frame that has time.
        const float share =
            fadeOutTime > 0.0f ? Time::DeltaTime() / fadeOutTime : (Time::DeltaTime() > 0.0f ? 1.0f : 0.0f);
        m_music_audio_source->SetVolume(m_music_audio_source->Volume() - start_volume * share);
        co_await NextFrame();
    }
}
