#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Object.h"

class Legs;

// A hint for a new player on how to kick, shown from the level's start until the first kick, when
// its object switches off.
class KickHint : public Component {
    DECLARE_COMPONENT(KickHint);

public:
    void OnCreate() override;

private:
    Ref<Legs> m_legs;
    Subscription m_kick_listener;
};
