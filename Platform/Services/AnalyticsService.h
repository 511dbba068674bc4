#pragma once
#include <memory>

#include "Platform/Core/Async.h"
#include "Platform/Services/CustomEvent.h"
#include "Platform/Services/InitializationOptions.h"

// Where the analytics services' start-up stands.
enum class ServicesState { Uninitialized, Initializing, Initialized };

// The analytics service: an asynchronous start-up, then data collection, then custom events
// recorded. Main thread only.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Where the start-up stands: Initialized only after a successful initialization.
    virtual ServicesState State() const = 0;
    // Starts the services; the operation completes, or fails, on the main thread a moment later
    // while frames go on. While initializing or once initialized it starts nothing again and
    // returns the running or finished start-up; after a failure it tries again.
    virtual AsyncOperation InitializeAsync(const InitializationOptions& options) = 0;
    // Starts keeping recorded events. Only once initialized; a second call changes nothing.
    virtual void StartDataCollection() = 0;
    // Keeps event when initialized and collecting; otherwise drops it (nothing is queued).
    virtual void RecordEvent(const CustomEvent& event) = 0;

    // The process-wide service; a local one keeping no file until the app or a test installs
    // another.
    static AnalyticsService& Current();
    // Installs service as the current one (null installs the default); returns the previous one.
    static std::unique_ptr<AnalyticsService> SetCurrent(std::unique_ptr<AnalyticsService> service);
};
