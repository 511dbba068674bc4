#pragma once
#include <SDL.h>

#include "../Low/Low.h"
#include "Platform/Low/Low.h"
