#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class Animator;
class AudioClip;
class AudioSource;
class MusicManager;

// What the opening cinematics of levels 1 and 13 share: the fake player stands in for the real
// one while the cinematic plays with input off, and its end event hands back the player, the
// input and the level's music.
class CinematicIntro : public Component {
    DECLARE_COMPONENT(CinematicIntro);

public:
    void PlaySoundFX(const AudioClip* clip);
    // The animation event at the end of the cinematic.
    virtual void onIntroSceneEnded() = 0;
    // From the cinematic's start until it hands over the player.
    bool IsPlaying() const { return m_is_playing; }

protected:
    // The cinematic's music once on music_source, its camera on, the real player off, the
    // trigger "startIntroScene", input off.
    void PlayIntro(AudioSource& music_source);
    // The real player on, the fake player and the camera off, input on, the music started.
    void EndIntro();

    Ref<GameObject> m_real_player;
    Ref<GameObject> m_fake_player;
    Ref<GameObject> m_intro_camera;
    Ref<Animator> m_animator;
    Ref<AudioSource> m_audiosource_sfx;
    Ref<AudioSource> m_audiosource_music;
    const AudioClip* m_intro_music = nullptr;
    Ref<MusicManager> m_music_manager;
    bool m_is_playing = false;
};
