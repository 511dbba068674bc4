/*
 * Sets one animator trigger per transition and then plays the shared clip. The calls return before
 * the animation has played, so a caller that needs the screen covered must wait for that itself.
 */
#include "Scripts/UI/SceneTransitions.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(SceneTransitions) {
    r.Field("m_animator", &SceneTransitions::m_animator)
        .Field("m_audio_source", &SceneTransitions::m_audio_source)
        .Optional("m_audio_clip", &SceneTransitions::m_audio_clip)
        .Operation("FadeIn", &SceneTransitions::FadeIn)
        .Operation("FadeOut", &SceneTransitions::FadeOut)
        .Operation("EndLevel", &SceneTransitions::EndLevel);
}

void SceneTransitions::FadeIn() {
    m_animator->SetTrigger("FadeIn");
    PlaySFX();
}

void SceneTransitions::FadeOut() {
    m_animator->SetTrigger("FadeOut");
    PlaySFX();
}

void SceneTransitions::EndLevel() {
    m_animator->SetTrigger("EndLevel");
    PlaySFX();
}

void SceneTransitions::PlaySFX() {
    // The clip is registered as optional and may be null, while the animator and source are used
    // without a check.
    if (m_audio_clip)
        m_audio_source->PlayOneShot(m_audio_clip);
}
