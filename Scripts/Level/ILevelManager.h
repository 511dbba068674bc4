#pragma once
#include "Platform/Core/Event.h"

// What the advert pacing hears of a level scene's manager: the level manager derives from it.
class ILevelManager {
public:
    virtual ~ILevelManager() = default;

    // Raised once, at the end of the level manager's creation hook.
    Event<> OnNewLevelStartedEvent;
};
