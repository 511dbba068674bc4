#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class AudioClip;
class AudioSource;

// Plays sounds named by animation and button events, each once over whatever its source plays.
class SFXPlayer : public Component {
    DECLARE_COMPONENT(SFXPlayer);

public:
    void PlaySFX(const AudioClip* audio);

private:
    Ref<AudioSource> m_AudioSource;
};
