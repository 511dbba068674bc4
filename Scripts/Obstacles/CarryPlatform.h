#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class MovableObject;

// The solid part of a moving platform: the ball that lands on it rides along as a child of
// m_movable_parent and starts the platform's walk; leaving the trigger area gives the ball back
// the parent it had before.
class CarryPlatform : public Component {
    DECLARE_COMPONENT(CarryPlatform);

public:
    void Prepare() override;
    void OnCollisionEnter(const Collision2D& collision) override;
    void OnTriggerExit(Collider2D& other) override;

private:
    Ref<GameObject> m_movable_parent;
    Ref<MovableObject> m_movement_manager;
    Ref<GameObject> m_player_parent; // filled at the first carried landing when empty
    bool m_is_carrying_player = false;
};
