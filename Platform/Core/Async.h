#pragma once
#include "Platform/Core/Toolchain.h"
#include <exception>
#include <memory>
#include <string>
#include <vector>

// An asynchronous routine: a coroutine that awaits services' completions (delivered on the main
// thread). Unlike a timed sequence it belongs to no component and outlives scene loads. It runs
// eagerly to its first await and frees itself when it ends.
class AsyncRoutine {
public:
    struct promise_type {
        AsyncRoutine get_return_object() noexcept { return {}; }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    // Routines still waiting (tests, shutdown).
    static int PendingCount();
};

// The completion of one service call. Copies share the state. Completing it resumes the routines
// that await it, in the order they began waiting; a failure ends them instead, with the error in
// the log.
class AsyncOperation {
public:
    AsyncOperation();

    void Complete();
    void Fail(std::string error);
    // Ends the awaiting routines without resuming them and without an error: the service is
    // shutting down with the program, a normal end.
    void Abandon();
    bool IsDone() const { return m_state->done; }
    bool Failed() const { return m_state->failed; }
    const std::string& Error() const { return m_state->error; }

    bool await_ready() const noexcept { return m_state->done && !m_state->failed; }
    void await_suspend(coro::coroutine_handle<AsyncRoutine::promise_type> routine);
    void await_resume() const noexcept {}

private:
    struct State {
        bool done = false;
        bool failed = false;
        bool abandoned = false;
        std::string error;
        std::vector<coro::coroutine_handle<AsyncRoutine::promise_type>> waiting;
    };
    void Finish();
    std::shared_ptr<State> m_state;
};
