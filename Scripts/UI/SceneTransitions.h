#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class Animator;
class AudioClip;
class AudioSource;

// The screen fade: covers and uncovers the screen through its animator's triggers, with one
// transition sound per trigger.
class SceneTransitions : public Component {
    DECLARE_COMPONENT(SceneTransitions);

public:
    // Uncovers the screen.
    void FadeIn();
    // Covers the screen.
    void FadeOut();
    // Covers the screen in the end-of-level variant.
    void EndLevel();

private:
    void PlaySFX();

    Ref<Animator> m_animator;
    Ref<AudioSource> m_audio_source;
    const AudioClip* m_audio_clip = nullptr; // empty: the transitions are silent
};
