#pragma once
#include "Scripts/CinematicIntro.h"

// Level 1's opening cinematic, played while the saved highest level is 1; the tutorial hint shows
// after it, or at once when it is skipped.
class IntroScene : public CinematicIntro {
    DECLARE_COMPONENT(IntroScene);

public:
    void OnCreate() override;
    void onIntroSceneEnded() override;

private:
    Ref<GameObject> m_tutorial;
};
