/*
 * Parks coroutines on a shared state until the operation ends. The first of Complete, Fail or
 * Abandon decides the outcome and later calls do nothing; Finish then resumes or destroys the
 * waiting routines.
 */
#include "Platform/Core/Async.h"

#include "Platform/Core/Log.h"

namespace {
// Raised when a routine suspends, lowered just before it is resumed or destroyed.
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

void AsyncOperation::Abandon() {
    if (m_state->done)
        return;
    m_state->done = true;
    m_state->failed = true;
    m_state->abandoned = true;
    Finish();
}

void AsyncOperation::await_suspend(coro::coroutine_handle<AsyncRoutine::promise_type> routine) {
    ++g_pending;
    m_state->waiting.push_back(routine);
    // Reached when the operation had already failed: await_ready lets only success through, so the
    // routine is destroyed here at once.
    if (m_state->done)
        Finish();
}

void AsyncOperation::Finish() {
    // The state may die with the last routine it resumes: keep it for the loop.
    std::shared_ptr<State> state = m_state;
    std::vector<coro::coroutine_handle<AsyncRoutine::promise_type>> waiting;
    // Emptying the shared list first keeps a nested Finish from handling a routine twice.
    waiting.swap(state->waiting);
    for (auto routine : waiting) {
        --g_pending;
        if (state->failed) {
            if (!state->abandoned)
                Log::Error(state->error);
            routine.destroy();
        } else {
            routine.resume();
        }
    }
}
