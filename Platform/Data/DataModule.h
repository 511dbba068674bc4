#pragma once
#include "Platform/Core/Module.h"

// The content folder of the game's text resources (Resources).
Module DataModule();
