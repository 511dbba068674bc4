#pragma once
#include "Scripts/CinematicIntro.h"

// Level 13's opening cinematic, played until the player has reached the level's checkpoint; its
// music comes from the effects source.
class IntroSceneLV13 : public CinematicIntro {
    DECLARE_COMPONENT(IntroSceneLV13);

public:
    static constexpr int LEVEL = 13;

    void OnCreate() override;
    void onIntroSceneEnded() override;
};
