/*
 * Stores callbacks with their due times on the unscaled clock; each delivery step runs those that
 * are due and puts the others back in the queue.
 */
#include "Platform/Core/MainThread.h"

#include <vector>

#include "Platform/Core/Time.h"

namespace {
struct Pending {
    double due;
    std::function<void()> callback;
};
std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}
// The due step's list; it and the queue trade storage, so a steady frame allocates nothing.
std::vector<Pending>& Delivering() {
    static std::vector<Pending> delivering;
    return delivering;
}
} // namespace

void MainThread::Post(std::function<void()> callback, double delay_seconds) {
    Queue().push_back({Time::UnscaledTime() + delay_seconds, std::move(callback)});
}

void MainThread::DeliverDue() {
    if (Queue().empty())
        return;
    std::vector<Pending> pending;
    pending.swap(Delivering());
    // The queue is emptied before any callback runs, so a Post made inside one goes to the queue
    // and can't disturb the loop below.
    pending.swap(Queue());
    // The small margin keeps rounding in the due time from holding a callback back a step.
    const double now = Time::UnscaledTime() + 1e-9;
    for (auto& p : pending) {
        if (p.due <= now)
            p.callback();
        else
            Queue().push_back(std::move(p));
    }
    pending.clear();
    if (pending.capacity() > Delivering().capacity())
        pending.swap(Delivering());
}

size_t MainThread::PendingCount() {
    return Queue().size();
}
void MainThread::Clear() {
    Queue().clear();
}
