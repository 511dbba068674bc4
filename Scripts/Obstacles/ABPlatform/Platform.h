#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

// One switchable platform: its enabled object shows in state +1, its disabled object otherwise.
class Platform : public Component {
    DECLARE_COMPONENT(Platform);

public:
    // The states a group takes.
    static bool IsGroupState(int state) { return state == 1 || state == -1; }
    // Shows one of two objects for a state: `enabled` for +1, `disabled` for any other value
    // (judged by the first one's own active flag). Switches show their state the same way.
    static void ShowState(int state, GameObject& enabled, GameObject& disabled);

    void ChangeState(int state);

private:
    Ref<GameObject> m_enable_gameobject;
    Ref<GameObject> m_disable_gameobject;
};
