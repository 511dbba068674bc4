#include "Platform/Core/Sequence.h"

#include <array>
#include <new>
#include <utility>

#include "Platform/Core/Scheduler.h"

namespace {
// Size-class free lists for coroutine frames; blocks are kept for reuse, never returned. An empty
// class gets a few blocks at once, so a sequence that starts its successor before it ends (two
// frames alive for a moment) finds one waiting instead of allocating in a later frame. The classes
// of the game's sequences (up to 1 KiB) have their blocks from the start, the same bytes for each:
// more of the small frames, of which a level runs many at once (a walk for every moving platform).
class FramePool {
public:
    static constexpr std::size_t GRANULE = 64;
    static constexpr std::size_t CLASSES = 64;
    static constexpr std::size_t BLOCKS_AT_ONCE = 8;
    static constexpr std::size_t CLASSES_FILLED_AT_START = 16;
    static constexpr std::size_t BYTES_AT_START = 8 * 1024; // a class's

    FramePool() {
        for (std::size_t c = 0; c < CLASSES_FILLED_AT_START; ++c)
            Refill(c, BYTES_AT_START / BlockSize(c));
    }

    void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= CLASSES)
            return ::operator new(size);
        if (!m_free[c])
            Refill(c, BLOCKS_AT_ONCE);
        Block* block = m_free[c];
        m_free[c] = block->next;
        return block;
    }
    void Free(void* pointer, std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= CLASSES) {
            ::operator delete(pointer);
            return;
        }
        auto* block = static_cast<Block*>(pointer);
        block->next = m_free[c];
        m_free[c] = block;
    }

private:
    struct Block {
        Block* next;
    };
    void Refill(std::size_t c, std::size_t count) {
        const std::size_t block_size = BlockSize(c);
        auto* blocks = static_cast<unsigned char*>(::operator new(block_size* count));
        for (std::size_t i = 0; i < count; ++i)
            Free(blocks + i * block_size, block_size);
    }
    static std::size_t BlockSize(std::size_t c) { return (c + 1) * GRANULE; }
    static std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE - 1; }
    std::array<Block*, CLASSES> m_free{};
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}
} // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    return Pool().Allocate(size);
}

void Sequence::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
    Pool().Free(pointer, size);
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (m_handle)
            m_handle.destroy();
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

coro::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (h.promise().continuation)
        return h.promise().continuation;
    Scheduler::Current().OnRootFinished(h.promise().record);
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().record = parent.promise().record;
    child.promise().continuation = parent;
    return child;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    Scheduler::Current().Wait(h.promise().record, h, kind, seconds);
}
