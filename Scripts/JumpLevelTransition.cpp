/*
 * Plays the figure's jumps by setting one animator trigger per request; the animator carries out
 * the change of state. The methods are registered as operations, so they can be called by name.
 */
#include "Scripts/JumpLevelTransition.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(JumpLevelTransition) {
    // The animator, the source and each listed sprite are used without a null test, so they must
    // be assigned before an operation runs.
    r.Field("m_animator", &JumpLevelTransition::m_animator)
        .Field("m_source", &JumpLevelTransition::m_source)
        .Field("m_sprites", &JumpLevelTransition::m_sprites)
        .Operation("JumpOffFromLevel", &JumpLevelTransition::JumpOffFromLevel)
        .Operation("JumpOnToLevel", &JumpLevelTransition::JumpOnToLevel)
        .Operation("SetIdle", &JumpLevelTransition::SetIdle)
        .Operation("HideSprite", &JumpLevelTransition::HideSprite)
        .Operation("PlaySFX", &JumpLevelTransition::PlaySFX);
}

void JumpLevelTransition::JumpOffFromLevel() {
    m_animator->SetTrigger("JumpOff");
}

void JumpLevelTransition::JumpOnToLevel() {
    m_animator->SetTrigger("JumpOn");
}

void JumpLevelTransition::SetIdle() {
    m_animator->SetTrigger("Idle");
}

// Nothing in this class switches the parts on again.
void JumpLevelTransition::HideSprite() {
    for (const Ref<GameObject>& sprite : m_sprites)
        sprite->SetActive(false);
}

void JumpLevelTransition::PlaySFX(const AudioClip* sfx) {
    m_source->PlayOneShot(sfx);
}
