#include "Scripts/UI/KickHint.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/Player/Legs.h"

REGISTER_COMPONENT(KickHint) {
    r.Field("m_legs", &KickHint::m_legs);
}

void KickHint::OnCreate() {
    m_kick_listener = m_legs->on_foot_touched_ground_event.Add([this] { gameObject().SetActive(false); });
}
