#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Object.h"

class AudioClip;
class AudioSource;
class Legs;

// The kick's sound: kicks that follow each other within m_max_combo_time make a combo whose
// pitch climbs by 0.1 a kick, up to 3; a pause that long starts the next at a fresh pitch. A leg
// that reaches out and meets no ground plays the soft miss sound, when there is one.
class JumpSound : public Component {
    DECLARE_COMPONENT(JumpSound);

public:
    void OnCreate() override;

private:
    void OnJump();
    void OnMiss();
    Sequence ComboTimeOut();

    Ref<Legs> m_lengs;
    Ref<AudioSource> m_jump_source;
    const AudioClip* m_jump_sound = nullptr;
    const AudioClip* m_miss_sound = nullptr;
    float m_max_combo_time = 2.0f;
    float m_current_pitch = 0.0f;
    bool m_is_in_combo = false;
    SequenceHandle m_combo_time_out_coroutine;
    Subscription m_jump_listener;
    Subscription m_miss_listener;
};
