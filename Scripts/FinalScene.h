#pragma once
#include "Platform/Core/Component.h"

class Animator;
class AudioClip;
class AudioSource;

// The closing story scene: its opening music, then the looping music, and the return to the main
// menu when the closing animation ends.
class FinalScene : public Component {
    DECLARE_COMPONENT(FinalScene);

public:
    void Start() override;
    void PlayLoopMusic();
    void OnAnimationEnded();

private:
    Sequence ReturnToMenu();

    Ref<Animator> m_canvas_anim;
    Ref<AudioSource> m_music_audio_source;
    const AudioClip* m_intro_music = nullptr;
    const AudioClip* m_loop_music = nullptr;
};
