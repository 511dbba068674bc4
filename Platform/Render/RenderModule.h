#pragma once
#include "Platform/Core/Module.h"

// Follow cameras, the overlay's buttons and the stats label in every world (the game reads them
// headless too); the drawing step in runs that show a window or draw off-screen.
Module RenderModule();
// The particle systems' late ticks.
Module ParticlesModule();
