#include "Platform/Core/Async.h"

#include "Platform/Core/Log.h"

namespace {
int g_pending = 0;
}

int AsyncRoutine::PendingCount() {
    return g_pending;
}

AsyncOperation::AsyncOperation() : m_state(std::make_shared<State>()) {}

void AsyncOperation::Complete() {
    if (m_state->done)
        return;
    m_state->done = true;
    Finish();
}

void AsyncOperation::Fail(std::string error) {
    if (m_state->done)
        return;
    m_state->done = true;
    m_state->failed = true;
    m_state->error = std::move(error);
    Finish();
}

void AsyncOperation::await_suspend(std::coroutine_handle<AsyncRoutine::promise_type> routine) {
    ++g_pending;
    m_state->waiting = routine;
    if (m_state->done)
        Finish();
}

void AsyncOperation::Finish() {
    auto routine = m_state->waiting;
    if (!routine)
        return;
    m_state->waiting = nullptr;
    --g_pending;
    if (m_state->failed) {
        Log::Error(m_state->error);
        routine.destroy();
        return;
    }
    routine.resume();
}
