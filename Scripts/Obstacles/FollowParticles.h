#pragma once
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Sequence.h"

// The trail of a launched ball (trampolines, speeders): restarts the particles on the ball, keeps
// them on it at the end of every frame for 2 seconds of scaled time, then switches them off and
// puts them back at home. A second run may overlap a first; the first one's end switches the
// trail off for both.
Sequence FollowParticles(Ref<GameObject> particles, Ref<GameObject> ball, Ref<GameObject> home);
