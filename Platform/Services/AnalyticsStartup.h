#pragma once
#include <string>
#include <vector>

#include "Platform/Core/Async.h"
#include "Platform/Services/AnalyticsService.h"

// The analytics services' start-up as every implementation keeps it: one initialization at a
// time, never restarted once it succeeded, tried again after a failure. Each caller gets an
// operation of its own (one operation resumes one routine), all ended together.
class AnalyticsStartup {
public:
    AnalyticsStartup() = default;
    AnalyticsStartup(const AnalyticsStartup&) = delete;
    AnalyticsStartup& operator=(const AnalyticsStartup&) = delete;
    // Abandons the operations still waiting: the routines awaiting them end, with no error.
    ~AnalyticsStartup();

    ServicesState State() const { return m_state; }
    // True when no initialization is running and none succeeded.
    bool NeedsStart() const { return m_state == ServicesState::Uninitialized; }
    // Begins an initialization (only when NeedsStart()) and returns the caller's operation.
    AsyncOperation Start();
    // An operation ending with the running initialization, or one already complete once it
    // succeeded. Not when NeedsStart().
    AsyncOperation Join();
    // Ends the running initialization: Initialized, then every waiting operation completes.
    void Succeed();
    // Ends the running initialization: Uninitialized again, then every waiting operation fails.
    void Fail(const std::string& error);

private:
    // Takes the waiting operations, so that routines resumed meanwhile may join anew.
    std::vector<AsyncOperation> TakeWaiting();

    ServicesState m_state = ServicesState::Uninitialized;
    std::vector<AsyncOperation> m_waiting;
};
