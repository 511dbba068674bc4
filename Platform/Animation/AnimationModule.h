#pragma once
#include "Platform/Core/Module.h"

// Animator controllers from the content's animations folder, and the late ticks of animators,
// rotation constraints and two-bone IK. After the audio module: animation events name its clips.
Module AnimationModule();
