#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class ABPlatforms;
class AudioClip;
class AudioSource;

// A foot switch of a group: the foot of a leg that is out (extending, pinned or drawing back)
// flips the group, and the switch then ignores the foot for its reload time. A foot that stays
// in it flips the group again each time the reload time ends.
class Switch : public Component {
    DECLARE_COMPONENT(Switch);

public:
    // Stores the state and shows the object for it.
    void SetState(int state);

    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;

private:
    void Touch(Collider2D& other);
    Sequence ReloadCoroutine();

    Ref<ABPlatforms> m_manager;
    int m_state = 1;
    Ref<GameObject> m_state_enable;
    Ref<GameObject> m_state_disable;
    float m_reload_time = 0.0f; // seconds
    Ref<AudioSource> m_source;
    const AudioClip* m_sound = nullptr;
    bool m_can_touch = true;
};
