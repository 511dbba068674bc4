/*
 * Holds the local analytics service and the recording fake to the same start-up rules, so that
 * tests relying on the fake see the behaviour of the real service. Each typed test gets a Kind,
 * which makes the service, brings its initialization to an end and knows the failure text. The
 * tests start coroutines that await the initialization, then watch the service state, the log and
 * the number of routines still pending. The clock and the main-thread queue are global and are
 * reset around each test.
 */
#include <gtest/gtest.h>

#include "Platform/Core/MainThread.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/LocalAnalyticsService.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MainThreadFrames.h"
#include "Tests/Support/RecordingAnalyticsService.h"
#include "Tests/Support/TempFolder.h"

namespace {
// The start-up routine as the game writes it: await the initialization, then collect.
AsyncRoutine StartUp(AnalyticsService* service, std::string environment, bool* resumed) {
    // The environment is taken by value because a coroutine copies such parameters into its own
    // frame, while a reference to the caller's temporary would dangle after the first suspension.
    // The two pointers are not protected this way, so what they point at must outlive the code
    // that uses them.
    AsyncOperation initialization =
        service->InitializeAsync(InitializationOptions().SetEnvironmentName(environment));
    // If the initialization fails or the service is destroyed, nothing below this line runs, which
    // is why the flag tells the outcomes apart.
    co_await initialization;
    *resumed = true;
    service->StartDataCollection();
}

struct LocalKind {
    using Service = LocalAnalyticsService;
    TempFolder folder;
    std::unique_ptr<Service> Make(bool failing) {
        // Whether the start-up fails is fixed when the service is built. The 0.5 is the start-up
        // delay in seconds.
        return std::make_unique<Service>(LocalAnalyticsSettings{folder.Path(), 0.5, failing});
    }
    // One second of frames outlasts the delay of 0.5, so the start-up has ended either way.
    void Finish(Service&) { RunFrames(1.0); }
    std::string FailureText() const {
        return "Analytics: the services could not be initialized (injected failure)";
    }
};

// The fake completes only when told to, so Make remembers the wanted outcome and Finish delivers
// it.
struct RecordingKind {
    using Service = RecordingAnalyticsService;
    bool fail = false;
    std::unique_ptr<Service> Make(bool failing) {
        fail = failing;
        return std::make_unique<Service>();
    }
    void Finish(Service& service) {
        if (fail)
            service.FailInitialization(FailureText());
        else
            service.CompleteInitialization();
    }
    std::string FailureText() const { return "Analytics: test failure"; }
};

// The start-up rules every analytics service keeps, the test fake included.
template <typename Kind>
class AnalyticsStartupRules : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        MainThread::Clear();
    }
    void TearDown() override { MainThread::Clear(); }

    // The kind, with any folder it owns, lives in the fixture and so outlasts the service a test
    // body creates.
    Kind m_kind;
    LogCapture m_log;
    const int m_routines_before = AsyncRoutine::PendingCount();
};
using ServiceKinds = testing::Types<LocalKind, RecordingKind>;
TYPED_TEST_SUITE(AnalyticsStartupRules, ServiceKinds);

TYPED_TEST(AnalyticsStartupRules, InitializingAgainJoinsTheRunningStartUpAndNeverRestartsAFinishedOne) {
    // Members need the explicit this because the base class depends on the template parameter.
    auto service = this->m_kind.Make(false);
    EXPECT_EQ(service->State(), ServicesState::Uninitialized);
    bool first = false;
    bool second = false;
    StartUp(service.get(), "production", &first);
    StartUp(service.get(), "production", &second);
    // The routines run at once up to their await, so the state has already changed before any
    // frame passes.
    EXPECT_EQ(service->State(), ServicesState::Initializing);
    // Counted against the number taken at fixture construction, so routines pending from elsewhere
    // do not matter.
    EXPECT_EQ(AsyncRoutine::PendingCount(), this->m_routines_before + 2);

    this->m_kind.Finish(*service);
    EXPECT_EQ(service->State(), ServicesState::Initialized);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);

    // Initializing a finished service must return an operation that is already done, and must
    // queue no work on the main thread.
    const AsyncOperation again = service->InitializeAsync(InitializationOptions());
    EXPECT_TRUE(again.IsDone());
    EXPECT_FALSE(again.Failed());
    EXPECT_EQ(service->State(), ServicesState::Initialized);
    EXPECT_EQ(MainThread::PendingCount(), 0u);
    EXPECT_EQ(AsyncRoutine::PendingCount(), this->m_routines_before);
    EXPECT_EQ(this->m_log.Count(LogLevel::Error), 0) << this->m_log.Dump();
}

TYPED_TEST(AnalyticsStartupRules, AFailedStartUpEndsTheAwaitingRoutineWithItsErrorAndMayBeTriedAgain) {
    auto service = this->m_kind.Make(true);
    bool resumed = false;
    StartUp(service.get(), "production", &resumed);
    this->m_kind.Finish(*service);

    EXPECT_FALSE(resumed);
    EXPECT_EQ(service->State(), ServicesState::Uninitialized);
    EXPECT_EQ(AsyncRoutine::PendingCount(), this->m_routines_before);
    // Compares the whole list, so the error must be logged exactly once even though no code in the
    // routine handles it.
    EXPECT_EQ(this->m_log.Texts(LogLevel::Error), std::vector<std::string>{this->m_kind.FailureText()});

    // After a failure the state is back at Uninitialized, so this call begins a new start-up. It
    // is left unfinished, and TearDown clears the queue.
    const AsyncOperation retry = service->InitializeAsync(InitializationOptions());
    EXPECT_FALSE(retry.IsDone());
    EXPECT_EQ(service->State(), ServicesState::Initializing);
}

TYPED_TEST(AnalyticsStartupRules, AServiceShutDownDuringItsStartUpEndsTheAwaitingRoutineWithoutAnError) {
    auto service = this->m_kind.Make(false);
    bool resumed = false;
    StartUp(service.get(), "production", &resumed);
    // Destroys the service while the routine is still suspended on its operation.
    service.reset();
    // Running past the delay gives a late completion the chance to show itself, by resuming the
    // routine or touching the destroyed service.
    RunFrames(1.0);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(AsyncRoutine::PendingCount(), this->m_routines_before);
    EXPECT_EQ(this->m_log.Count(LogLevel::Error), 0) << this->m_log.Dump();
}

// The fake records calls the local service would drop or fold together: an event before any
// start-up, and a second initialization with another environment while the first is running.
TEST(RecordingAnalyticsService, KeepsEveryCallWhateverTheState) {
    RecordingAnalyticsService service;
    service.RecordEvent(CustomEvent("levelStarted").Add("levelNumber", 1));
    service.InitializeAsync(InitializationOptions().SetEnvironmentName("production"));
    service.InitializeAsync(InitializationOptions().SetEnvironmentName("staging"));
    service.CompleteInitialization();
    service.StartDataCollection();
    ASSERT_EQ(service.InitializeCalls().size(), 2u);
    EXPECT_EQ(service.InitializeCalls()[1].EnvironmentName(), "staging");
    EXPECT_EQ(service.DataCollectionStarts(), 1);
    ASSERT_EQ(service.Events().size(), 1u);
    EXPECT_EQ(service.Events()[0].Name(), "levelStarted");
}
} // namespace
