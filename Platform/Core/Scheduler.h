#pragma once
#include <deque>
#include <vector>

#include "Platform/Core/Sequence.h"

// Runs timed sequences: owns their records and the wait lists of the frame's two sequence steps.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    static Scheduler& Current();

    // Runs the first step at once. The sequence belongs to owner and ends with it.
    SequenceHandle Start(Component* owner, Sequence sequence);
    // Ends the sequence; a stale or empty handle does nothing. A running sequence ends at its next wait.
    void Stop(SequenceHandle handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(SequenceHandle handle) const;
    size_t RunningCount() const;

    // While set (a scene loads inside a frame), new waits resume from the frame after the one
    // beginning: a creation hook's wait spans a whole frame, as at the first load before frame 0.
    void SetDeferWaits(bool defer) { m_defer_waits = defer; }

    // Frame step after the ticks: next-frame and seconds waits whose time has come.
    void ResumeFrameWaits(long frame, double clock);
    // Frame step after rendering: end-of-frame waits.
    void ResumeEndOfFrame(long frame);

    // Called by the awaiters.
    void Wait(uint32_t record, coro::coroutine_handle<> leaf, WaitKind kind, double seconds);
    void OnRootFinished(uint32_t record);

private:
    struct Record {
        uint32_t generation = 1;
        bool in_use = false;
        bool running = false;
        bool stop_requested = false;
        const Component* owner = nullptr;
        Sequence::Handle root;
        coro::coroutine_handle<> leaf;
    };
    struct WaitEntry {
        uint32_t record;
        uint32_t generation;
        WaitKind kind;
        long first_frame; // the first frame in which it may resume
        double wake_time;
    };

    void Resume(uint32_t index);
    void Release(uint32_t index);
    bool IsCurrent(const WaitEntry& entry) const;

    std::deque<Record> m_records;
    std::vector<uint32_t> m_free;
    std::vector<WaitEntry> m_frame_waits;
    std::vector<WaitEntry> m_end_waits;
    std::vector<WaitEntry> m_processing;
    size_t m_running_count = 0;
    bool m_defer_waits = false;
    Scheduler* m_previous = nullptr;
};
