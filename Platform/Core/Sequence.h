#pragma once
#include "Platform/Core/Toolchain.h"
#include <cstddef>
#include <cstdint>
#include <exception>

class Component;

// Names a started sequence; carries a generation, so a handle kept after its sequence ended
// (and its record was reused) stops nothing. Empty when default-constructed.
struct SequenceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

// A timed sequence: a C++20 coroutine that waits with co_await NextFrame(), EndOfFrame(),
// Seconds(s) or another Sequence. Created suspended; Component::StartSequence runs its first
// step at once. Write sequences as member functions taking parameters by value.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        uint32_t record = 0;
        coro::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        // Frames come from a pool: starting sequences in a steady game allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size) noexcept;
    };

    // Awaiting a sequence runs it inside the awaiting one, which resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (m_handle)
            m_handle.destroy();
    }

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{m_handle}; }
    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

private:
    explicit Sequence(Handle h) : m_handle(h) {}
    Handle m_handle;
};

enum class WaitKind : uint8_t { NextFrame, Seconds, EndOfFrame };

// The waits. Each allocates nothing.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's sequence step (after the frame ticks).
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
// Resumes after rendering, at the end of this frame (next frame's, when awaited at the end of a frame).
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}
// Resumes in the first later frame whose scaled clock is at least now + seconds.
inline WaitAwaiter Seconds(double seconds) {
    return {WaitKind::Seconds, seconds};
}
