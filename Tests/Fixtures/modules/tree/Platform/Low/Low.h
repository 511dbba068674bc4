#pragma once
#include <SDL.h>
#include <vector>

#include "Platform/High/High.h"
#include "Platform/Low/Other.h"
