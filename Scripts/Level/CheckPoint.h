#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class Animator;
class AudioClip;
class AudioSource;

// Saves the level's number as the reached checkpoint the first time the player enters it in a
// scene load, with its animation and sound. The level manager decides where the ball respawns.
class CheckPoint : public Component {
    DECLARE_COMPONENT(CheckPoint);

public:
    void OnTriggerEnter(Collider2D& other) override;

private:
    int m_level_index = 0;
    Ref<Animator> m_animator;
    Ref<AudioSource> m_source;
    const AudioClip* m_sfx = nullptr;
    bool m_enabled = true;
};
