#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Vector.h"

// Turns its object to a given orientation at most once per frame: later calls in the same frame
// are ignored.
class LegMinigame : public Component {
    DECLARE_COMPONENT(LegMinigame);

public:
    // Sets the world rotation from Euler angles in degrees.
    void Move(Vector3 direction);

private:
    Sequence ClearAtEndOfFrame();

    SequenceHandle m_move_coroutine;
};
