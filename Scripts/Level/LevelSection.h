#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

// Changes the active scenery when the player enters: one group off, then the other on.
class LevelSection : public Component {
    DECLARE_COMPONENT(LevelSection);

public:
    void OnTriggerEnter(Collider2D& other) override;

private:
    std::vector<Ref<GameObject>> m_turn_off;
    std::vector<Ref<GameObject>> m_turn_on;
};
