#pragma once
#include "Platform/Core/Module.h"

// The content's sound clips and the world's mixer (see AudioSystem).
Module AudioModule();
