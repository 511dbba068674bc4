/*
 * Checks how loading a scene with an InitializeAnallytics component drives the analytics service.
 * A recording service takes the place of the current one, so a test decides when the start-up
 * succeeds or fails and then counts initialize calls, collection starts and events. That answer
 * itself resumes the waiting routine, without a further frame.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Async.h"
#include "Platform/Core/World.h"
#include "Scripts/Analytics/GameEvents.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/RecordingAnalyticsService.h"
#include "Tests/Support/ScopedCurrent.h"

namespace {
constexpr const char* SCENE =
    R"({"objects": [{"name": "Analytics", "components": [{"type": "InitializeAnallytics"}]}]})";

class AnalyticsStartUp : public ::testing::Test {
protected:
    Harness h;
    // Members are destroyed in reverse order, so this service gives way before the harness goes.
    ScopedCurrent<AnalyticsService, RecordingAnalyticsService> service; // after the harness's own
};

TEST_F(AnalyticsStartUp, StartsTheServicesInProductionAndCollectsOnlyOnceTheyAnswer) {
    ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
    ASSERT_EQ(service->InitializeCalls().size(), 1u);
    EXPECT_EQ(service->InitializeCalls()[0].EnvironmentName(), "production");
    h.Step(30); // frames go on while the services start
    EXPECT_EQ(service->DataCollectionStarts(), 0);
    GameEvents::SendLevelStartedEvent(1);

    service->CompleteInitialization();
    EXPECT_EQ(service->DataCollectionStarts(), 1);
    // No frame is stepped after the answer, so the routine must finish inside
    // CompleteInitialization.
    EXPECT_EQ(AsyncRoutine::PendingCount(), 0);
    GameEvents::SendLevelStartedEvent(1);
    EXPECT_EQ(service->Events().size(), 1u) << "the event sent before the answer is dropped";
}

TEST_F(AnalyticsStartUp, ASecondComponentAfterTheStartUpStartsNothingAgain) {
    ASSERT_TRUE(h.LoadText(SCENE));
    service->CompleteInitialization();
    // Loads the same scene again, so a new component meets a service that is already initialized
    // and must add no call.
    ASSERT_TRUE(h.LoadText(SCENE));
    EXPECT_EQ(service->InitializeCalls().size(), 1u);
    EXPECT_EQ(service->DataCollectionStarts(), 1);
}

TEST_F(AnalyticsStartUp, TheRoutineOutlivesItsComponent) {
    ASSERT_TRUE(h.LoadText(SCENE));
    Scene::Destroy(h.Find("Analytics"));
    // The destroyed object is gone after this frame, so the answer below reaches a routine whose
    // component no longer exists.
    h.Step();
    ASSERT_EQ(h.Find("Analytics"), nullptr);
    service->CompleteInitialization();
    EXPECT_EQ(service->DataCollectionStarts(), 1);
}

TEST_F(AnalyticsStartUp, AFailedStartUpEndsTheRoutineWithItsErrorAndCollectsNothing) {
    ASSERT_TRUE(h.LoadText(SCENE));
    service->FailInitialization("Analytics: the test refused the start-up");
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "Analytics: the test refused the start-up"));
    EXPECT_EQ(service->DataCollectionStarts(), 0);
    EXPECT_EQ(AsyncRoutine::PendingCount(), 0);
    GameEvents::SendPlayerDiedEvent(3);
    EXPECT_TRUE(service->Events().empty());
}
} // namespace
