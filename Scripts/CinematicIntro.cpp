/*
 * Swaps the level between its cinematic state and its playing state. PlayIntro and EndIntro are a
 * pair: the first turns off the real player and the input, and only the second turns them on again
 * here. A derived class decides when to call them, with onIntroSceneEnded as the hook for the end.
 */
#include "Scripts/CinematicIntro.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/MusicManager.h"

REGISTER_COMPONENT(CinematicIntro) {
    using C = CinematicIntro;
    r.Field("m_real_player", &C::m_real_player)
        .Field("m_fake_player", &C::m_fake_player)
        .Field("m_intro_camera", &C::m_intro_camera)
        .Field("m_animator", &C::m_animator)
        .Field("m_audiosource_sfx", &C::m_audiosource_sfx)
        .Field("m_audiosource_music", &C::m_audiosource_music)
        .Field("m_intro_music", &C::m_intro_music)
        .Field("m_music_manager", &C::m_music_manager)
        .State("m_is_playing", &C::m_is_playing)
        .Operation("PlaySoundFX", &C::PlaySoundFX)
        .Operation("onIntroSceneEnded", &C::onIntroSceneEnded);
}

void CinematicIntro::PlaySoundFX(const AudioClip* clip) {
    m_audiosource_sfx->PlayOneShot(clip);
}

// The fake player is not switched on here, so it must already be active when the cinematic starts.
void CinematicIntro::PlayIntro(AudioSource& music_source) {
    music_source.PlayOneShot(m_intro_music);
    m_intro_camera->SetActive(true);
    m_real_player->SetActive(false);
    m_animator->SetTrigger("startIntroScene");
    TouchMovableJoystick::ToggleInput(false);
    m_is_playing = true;
}

// Must follow each PlayIntro, or the player object and the joystick input stay off.
void CinematicIntro::EndIntro() {
    m_real_player->SetActive(true);
    m_fake_player->SetActive(false);
    m_intro_camera->SetActive(false);
    TouchMovableJoystick::ToggleInput(true);
    // The level's music goes through the music manager, not through the source that played the
    // intro clip.
    m_music_manager->StartMusic();
    m_is_playing = false;
}
