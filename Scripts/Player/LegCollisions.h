#pragma once
#include "Platform/Core/Component.h"

class Legs;

// The foot's trigger: kicks off ground while the leg extends, and tells foot surfaces it entered.
class LegCollisions : public Component {
    DECLARE_COMPONENT(LegCollisions);

public:
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

private:
    static bool IsGround(const Collider2D& other);

    Ref<Legs> m_legs;
    bool m_is_on_collison = false;
};
