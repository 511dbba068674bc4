/*
 * Drives coroutines through the frames. Start puts a sequence's coroutine in a record and resumes
 * it at once; a wait it reaches calls back into Wait, which queues an entry, and the two frame
 * steps resume the entries that are due. Release ends a sequence and raises its record's
 * generation, so handles and queued entries that still name the old one are ignored rather than
 * searched for and removed. Resume marks the record as running, which makes Stop hold off until
 * the coroutine has suspended.
 */
#include "Platform/Core/Scheduler.h"

#include <utility>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

namespace {
// The newest live scheduler. Each restores the one before it, so they must be destroyed in reverse
// order of construction.
Scheduler* g_current = nullptr;
// Float sums of frame deltas fall a hair short of round waits (30 × 1/60 < 0.5).
constexpr double WAKE_TOLERANCE = 1e-7;
// Records made at once: a scene's sequences, and one starting its successor, find one free.
constexpr uint32_t FIRST_RECORDS = 256;
} // namespace

Scheduler::Scheduler() : m_previous(g_current) {
    g_current = this;
    m_records.resize(FIRST_RECORDS);
    m_free.reserve(FIRST_RECORDS);
    for (uint32_t index = FIRST_RECORDS; index-- > 0;)
        m_free.push_back(index);
    m_frame_waits.reserve(1024);
    m_end_waits.reserve(1024);
    m_processing.reserve(1024);
}

Scheduler::~Scheduler() {
    // Runs while this scheduler is still current, as destructors inside the coroutines may call
    // Current().
    StopAll();
    g_current = m_previous;
}

Scheduler& Scheduler::Current() {
    return *g_current;
}

SequenceHandle Scheduler::Start(Component* owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    if (!root)
        return {};
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
        // Room for every record to be free at once: ending a sequence never allocates.
        m_free.reserve(m_records.size());
    }
    Record& record = m_records[index];
    record.in_use = true;
    record.running = false;
    record.stop_requested = false;
    record.owner = owner;
    record.root = root;
    record.leaf = root;
    root.promise().record = index;
    ++m_running_count;
    if (owner)
        ++owner->m_sequence_count;
    // Made before the first step, which may already end the sequence: the record then moves from
    // generation 1 to 2, say, and the returned handle is stale.
    const SequenceHandle handle{index, record.generation};
    Resume(index);
    return handle;
}

void Scheduler::Resume(uint32_t index) {
    Record& record = m_records[index];
    record.running = true;
    record.leaf.resume();
    // The deque keeps record's address while other sequences start inside the step.
    record.running = false;
    if (record.stop_requested || record.root.done())
        Release(index);
}

void Scheduler::Release(uint32_t index) {
    Record& record = m_records[index];
    if (!record.in_use)
        return;
    Sequence::Handle root = std::exchange(record.root, nullptr);
    record.in_use = false;
    record.leaf = nullptr;
    ++record.generation;
    // 0 marks an empty handle, so a wrapped counter skips it.
    if (record.generation == 0)
        record.generation = 1;
    if (record.owner)
        --const_cast<Component*>(record.owner)->m_sequence_count;
    record.owner = nullptr;
    --m_running_count;
    m_free.push_back(index);
    // Destroying the frame may run destructors that stop other sequences: do it last.
    root.destroy();
}

void Scheduler::Stop(SequenceHandle handle) {
    if (!handle || handle.index >= m_records.size())
        return;
    Record& record = m_records[handle.index];
    if (!record.in_use || record.generation != handle.generation)
        return;
    if (record.running) {
        // WARNING: destroying a running coroutine is undefined; it ends when it next suspends.
        record.stop_requested = true;
        return;
    }
    Release(handle.index);
}

void Scheduler::StopAllOwnedBy(const Component* owner) {
    if (owner->m_sequence_count == 0)
        return;
    // The owner's count ends the scan early; a sequence that is running keeps its place in the
    // count until it suspends.
    for (uint32_t i = 0; i < m_records.size() && owner->m_sequence_count > 0; ++i) {
        Record& record = m_records[i];
        if (record.in_use && record.owner == owner)
            Stop({i, record.generation});
    }
}

void Scheduler::StopAll() {
    for (uint32_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].in_use)
            Stop({i, m_records[i].generation});
    }
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    if (!handle || handle.index >= m_records.size())
        return false;
    const Record& record = m_records[handle.index];
    // A sequence asked to stop no longer counts as running here, though RunningCount() includes it
    // until its release.
    return record.in_use && !record.stop_requested && record.generation == handle.generation;
}

size_t Scheduler::RunningCount() const {
    return m_running_count;
}

void Scheduler::Wait(uint32_t index, coro::coroutine_handle<> leaf, WaitKind kind, double seconds) {
    Record& record = m_records[index];
    // The coroutine that waits may be a child nested inside the root, and Resume() must continue
    // there.
    record.leaf = leaf;
    const long now = Time::FrameCount();
    // Awaited in frame 10, an end-of-frame wait may resume in 10 and the others from 11; deferred,
    // all of them from 12.
    long first_frame = kind == WaitKind::EndOfFrame ? now : now + 1;
    if (m_defer_waits)
        first_frame = now + 2; // the loading frame is now + 1
    const WaitEntry entry{index, record.generation, kind, first_frame,
                          Time::TimeSinceStartPrecise() + seconds};
    if (kind == WaitKind::EndOfFrame)
        m_end_waits.push_back(entry);
    else
        m_frame_waits.push_back(entry);
}

void Scheduler::OnRootFinished(uint32_t) {
    // Resume() sees root.done() and releases the record once control is back.
}

bool Scheduler::IsCurrent(const WaitEntry& entry) const {
    const Record& record = m_records[entry.record];
    return record.in_use && record.generation == entry.generation && !record.stop_requested;
}

void Scheduler::ResumeFrameWaits(long frame, double clock) {
    m_processing.clear();
    // Resumed sequences add new waits to m_frame_waits, so the loop walks a list they don't touch.
    // Both steps share m_processing: neither may be called from within a sequence.
    std::swap(m_processing, m_frame_waits);
    for (const WaitEntry& entry : m_processing) {
        if (!IsCurrent(entry))
            continue;
        // The frame test comes first, so even Seconds(0) lasts until a later frame.
        const bool due = entry.first_frame <= frame &&
                         (entry.kind == WaitKind::NextFrame || clock + WAKE_TOLERANCE >= entry.wake_time);
        if (due)
            Resume(entry.record);
        else
            m_frame_waits.push_back(entry);
    }
}

void Scheduler::ResumeEndOfFrame(long frame) {
    m_processing.clear();
    // An end-of-frame wait made during this loop lands in the emptied m_end_waits, so it is left
    // for the next call although its first_frame is this one.
    std::swap(m_processing, m_end_waits);
    for (const WaitEntry& entry : m_processing) {
        if (!IsCurrent(entry))
            continue;
        if (entry.first_frame <= frame)
            Resume(entry.record);
        else
            m_end_waits.push_back(entry);
    }
}
