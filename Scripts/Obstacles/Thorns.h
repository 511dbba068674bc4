#pragma once
#include "Platform/Core/Component.h"

// A fixed hazard: its trigger area damages the player.
class Thorns : public Component {
    DECLARE_COMPONENT(Thorns);

public:
    void OnTriggerEnter(Collider2D& other) override;
    // The hazards' touch: damages a "Player" object that has a PlayerHealth.
    static void DamagePlayer(Collider2D& other);
};
