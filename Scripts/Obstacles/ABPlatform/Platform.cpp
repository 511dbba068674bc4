/*
 * Shows one of a platform's two objects and hides the other, through a static helper that switches
 * share.
 */
#include "Scripts/Obstacles/ABPlatform/Platform.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(Platform) {
    r.Field("m_enable_gameobject", &Platform::m_enable_gameobject)
        .Field("m_disable_gameobject", &Platform::m_disable_gameobject);
}

void Platform::ShowState(int state, GameObject& enabled, GameObject& disabled) {
    enabled.SetActive(state == 1);
    // Reads back the flag set just above, so the order of these two lines matters.
    disabled.SetActive(!enabled.ActiveSelf());
}

void Platform::ChangeState(int state) {
    ShowState(state, *m_enable_gameobject, *m_disable_gameobject);
}
