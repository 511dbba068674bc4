/*
 * Hands the given clip to its source as a one-shot, so sounds can overlap without cutting each
 * other off.
 */
#include "Sound/SFX/SFXPlayer.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(SFXPlayer) {
    r.Field("m_AudioSource", &SFXPlayer::m_AudioSource).Operation("PlaySFX", &SFXPlayer::PlaySFX);
}

void SFXPlayer::PlaySFX(const AudioClip* audio) {
    m_AudioSource->PlayOneShot(audio);
}
