/*
 * Checks that the three game events reach the analytics service only after it has initialized, and
 * with the right names, parameter types and parameter order. Each test installs a recording
 * service as the current one for its own scope, moves it to the wanted state by hand, and then
 * sends events through the static functions. Events sent too early are dropped and not queued for
 * later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Scripts/Analytics/GameEvents.h"
#include "Tests/Support/RecordingAnalyticsService.h"
#include "Tests/Support/ScopedCurrent.h"

namespace {
using Parameters = std::vector<CustomEvent::Parameter>;

void SendOneOfEach() {
    GameEvents::SendLevelStartedEvent(5);
    GameEvents::SendLevelCompletedEvent(5, 0.0f);
    GameEvents::SendPlayerDiedEvent(2);
}

// A state short of initialized, with the steps that bring a new recording service into it.
struct NotReady {
    const char* name;
    std::function<void(RecordingAnalyticsService&)> bring;
};

TEST(GameEvents, NothingIsSentUntilTheServiceIsInitialized) {
    const NotReady states[] = {
        {"uninitialized", [](RecordingAnalyticsService&) {}},
        {"initializing", [](RecordingAnalyticsService& s) { s.InitializeAsync({}); }},
        {"initialization failed",
         [](RecordingAnalyticsService& s) {
             s.InitializeAsync({});
             s.FailInitialization("Analytics: test failure");
         }},
    };
    for (const NotReady& state : states) {
        SCOPED_TRACE(state.name);
        // Created inside the loop, so each state starts from an untouched service with no recorded
        // events.
        ScopedCurrent<AnalyticsService, RecordingAnalyticsService> service;
        state.bring(*service);
        SendOneOfEach();
        EXPECT_TRUE(service->Events().empty());
    }
}

TEST(GameEvents, OnceInitializedEachEventCarriesItsParametersInOrder) {
    ScopedCurrent<AnalyticsService, RecordingAnalyticsService> service;
    GameEvents::SendLevelStartedEvent(5); // dropped: before the start-up
    service->InitializeAsync({});
    service->CompleteInitialization();
    SendOneOfEach();

    const std::vector<CustomEvent>& events = service->Events();
    // Three and not four: the early event did not turn up after the start-up.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Name(), "levelStarted");
    // The integer type is spelled out because a parameter value carries its type, and the
    // comparison must tell an int32_t from a float.
    EXPECT_EQ(events[0].Parameters(), (Parameters{{"levelNumber", int32_t{5}}}));
    EXPECT_EQ(events[1].Name(), "levelCompleted");
    // A zero time is still a float: the service files it as 0.0.
    EXPECT_EQ(events[1].Parameters(), (Parameters{{"levelNumber", int32_t{5}}, {"timeToComplete", 0.0f}}));
    EXPECT_EQ(events[2].Name(), "playerDied");
    EXPECT_EQ(events[2].Parameters(), (Parameters{{"levelNumber", int32_t{2}}}));
}

TEST(GameEvents, CompletionTimeIsSentAsGiven) {
    ScopedCurrent<AnalyticsService, RecordingAnalyticsService> service;
    service->InitializeAsync({});
    service->CompleteInitialization();
    // 754.25 is exact in a float, so any rounding or change of unit on the way would break the
    // equality.
    GameEvents::SendLevelCompletedEvent(13, 754.25f);
    ASSERT_EQ(service->Events().size(), 1u);
    EXPECT_EQ(service->Events()[0].Parameters(),
              (Parameters{{"levelNumber", int32_t{13}}, {"timeToComplete", 754.25f}}));
}
} // namespace
