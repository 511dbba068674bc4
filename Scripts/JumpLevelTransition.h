#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class Animator;
class AudioClip;
class AudioSource;

// The figure that looks like the player and jumps onto the level at its start and off it at its end.
class JumpLevelTransition : public Component {
    DECLARE_COMPONENT(JumpLevelTransition);

public:
    void JumpOffFromLevel();
    void JumpOnToLevel();
    // For the figure's clips: back to the idle state.
    void SetIdle();
    // Switches off every visible part of the figure.
    void HideSprite();
    // For the figure's clips: plays sfx once over whatever the source plays.
    void PlaySFX(const AudioClip* sfx);

private:
    Ref<Animator> m_animator;
    Ref<AudioSource> m_source;
    std::vector<Ref<GameObject>> m_sprites;
};
