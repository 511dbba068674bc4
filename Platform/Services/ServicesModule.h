#pragma once
#include "Platform/Core/Module.h"

// The preference store, analytics, advertising and the web browser of a run, put back as they
// were when the world stops. First in a program's list: scenes read saved data from their first
// hooks.
Module ServicesModule();
