#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class AudioClip;
class AudioSource;

// The main menu's sounds, called by the menu's animation events: the title effect, the opening
// story's music and the fade-out of the music source.
class MenuMusic : public Component {
    DECLARE_COMPONENT(MenuMusic);

public:
    void PlayTitleSoundEffect();
    // Does nothing: the menu theme is what the music source plays by its scene data.
    void PlayMenuTheme();
    // Lowers the music source's volume from where it is to 0, linearly over fadeOutTime seconds
    // of scaled time, starting in this frame. The source keeps playing.
    void FadeOutMusic(float fadeOutTime);
    // Plays the opening story's music once on the music source, over what it plays.
    void StartIntroMusic();

private:
    Sequence FadeOut(float fadeOutTime);

    Ref<AudioSource> m_music_audio_source;
    Ref<AudioSource> m_effects_audio_source;
    const AudioClip* m_menu_theme_audio_clip = nullptr; // nothing plays it
    const AudioClip* m_intro_theme_audio_clip = nullptr;
    const AudioClip* m_title_effect_audio_clip = nullptr;
};
