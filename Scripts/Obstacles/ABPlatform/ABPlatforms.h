#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class Platform;
class Switch;

// A group of switch platforms in one of two states, +1 or -1: set A shows what the state shows,
// set B the opposite, and every switch of the group shows the state.
class ABPlatforms : public Component {
    DECLARE_COMPONENT(ABPlatforms);

public:
    // Gives the group the state index (+1 or -1): set A index, set B -index, the switches index.
    void OnSwitchTouched(int index);

    void OnCreate() override;

private:
    std::vector<Ref<Platform>> m_A_platforms;
    std::vector<Ref<Platform>> m_B_platforms;
    std::vector<Ref<Switch>> m_switchs;
    int m_initial_state = 1;
};
