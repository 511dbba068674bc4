#pragma once
#include <functional>

// Service callbacks (analytics start-up, advertising SDK) delivered on the main thread, in the
// frame step after input is read. Delays count unscaled seconds, so they elapse while the game
// is paused.
class MainThread {
public:
    // Queues callback to run in the first callback step at least delay_seconds from now.
    static void Post(std::function<void()> callback, double delay_seconds = 0.0);
    // Runs every due callback, in posting order; callbacks posted meanwhile wait for the next step.
    static void DeliverDue();
    static size_t PendingCount();
    // Drops everything queued (tests, shutdown).
    static void Clear();
};
