/*
 * Uses a sequence that waits for the end of the frame as a lock: the call that starts it turns the
 * object, and calls made meanwhile return early.
 */
#include "Scripts/Player/LegMinigame.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"

REGISTER_COMPONENT(LegMinigame) {
    r.State("m_move_coroutine", &LegMinigame::m_move_coroutine);
}

void LegMinigame::Move(Vector3 direction) {
    if (IsSequenceRunning(m_move_coroutine))
        return;
    gameObject().SetRotation(Rotation::Euler(direction));
    m_move_coroutine = StartSequence(ClearAtEndOfFrame());
}

Sequence LegMinigame::ClearAtEndOfFrame() {
    co_await EndOfFrame();
}
