#pragma once
#include "Platform/Core/Module.h"

// The platform's modules the game runs on, in the order they start: the services first (scenes
// read saved data from their first hooks), the content's texts and sounds before the scenes that
// name them, the animation after the audio (animation events name its clips).
ModuleList GameModules();
