#pragma once
#include "Platform/Core/Module.h"

// The physics step of every world (Box2D).
Module PhysicsModule();
