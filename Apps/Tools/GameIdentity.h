#pragma once
#include "Platform/Core/ProgramIdentity.h"

// The game as the platform shows it: its command, window title, data folder and help.
ProgramIdentity GameIdentity();
