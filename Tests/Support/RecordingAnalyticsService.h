#pragma once
#include <string>
#include <vector>

#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/AnalyticsStartup.h"

// The analytics service for tests: the start-up follows the real rules but the test finishes it
// by hand, and every call is kept. It keeps every event handed to RecordEvent, whatever the
// state, so a test sees whether the caller checked the state itself.
class RecordingAnalyticsService final : public AnalyticsService {
public:
    ServicesState State() const override { return m_startup.State(); }
    AsyncOperation InitializeAsync(const InitializationOptions& options) override;
    void StartDataCollection() override { ++m_collection_starts; }
    void RecordEvent(const CustomEvent& event) override { m_events.push_back(event); }

    // Ends the running start-up: initialized, then the awaiting routine resumes.
    void CompleteInitialization() { m_startup.Succeed(); }
    // Ends the running start-up with error: uninitialized again, the awaiting routine ends.
    void FailInitialization(const std::string& error) { m_startup.Fail(error); }

    // The options of every InitializeAsync call, including those that started nothing.
    const std::vector<InitializationOptions>& InitializeCalls() const { return m_initialize_calls; }
    int DataCollectionStarts() const { return m_collection_starts; }
    const std::vector<CustomEvent>& Events() const { return m_events; }

private:
    AnalyticsStartup m_startup;
    std::vector<InitializationOptions> m_initialize_calls;
    int m_collection_starts = 0;
    std::vector<CustomEvent> m_events;
};
