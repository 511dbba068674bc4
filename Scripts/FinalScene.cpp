/*
 * Starts with the intro clip; the loop music and the return to the menu wait for the registered
 * operations. OnAnimationEnded hands ReturnToMenu to StartSequence, and its timed waits separate
 * the fade trigger from the scene load.
 */
#include "Scripts/FinalScene.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/World.h"
#include "Scripts/Level/LevelManager.h"

REGISTER_COMPONENT(FinalScene) {
    r.Field("m_canvas_anim", &FinalScene::m_canvas_anim)
        .Field("m_music_audio_source", &FinalScene::m_music_audio_source)
        .Field("m_intro_music", &FinalScene::m_intro_music)
        .Field("m_loop_music", &FinalScene::m_loop_music)
        .Operation("PlayLoopMusic", &FinalScene::PlayLoopMusic)
        .Operation("OnAnimationEnded", &FinalScene::OnAnimationEnded);
}

namespace {
constexpr float FADE_OUT_DELAY = 1.0f;
constexpr float FADE_OUT_TIME = 2.5f;
} // namespace

void FinalScene::Start() {
    m_music_audio_source->PlayOneShot(m_intro_music);
}

void FinalScene::PlayLoopMusic() {
    // The source's own loop setting decides whether it repeats.
    m_music_audio_source->SetClip(m_loop_music);
    // Play comes after SetClip so that it starts the loop clip.
    m_music_audio_source->Play();
}

void FinalScene::OnAnimationEnded() {
    StartSequence(ReturnToMenu());
}

Sequence FinalScene::ReturnToMenu() {
    co_await Seconds(FADE_OUT_DELAY);
    m_canvas_anim->SetTrigger("FadeOut");
    // With the 1.0 s wait before the trigger, the menu loads 3.5 s after OnAnimationEnded.
    co_await Seconds(FADE_OUT_TIME);
    World::Current().LoadScene(LevelManager::MAIN_MENU_SCENE);
}
