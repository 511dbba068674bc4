/*
 * Checks how coroutines waiting on an AsyncOperation go on when it completes, fails or was already
 * done, with PendingCount showing that no routine is left suspended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Async.h"
#include "Tests/Support/LogCapture.h"

namespace {
// Operation and name are taken by value, so the coroutine keeps its own copies while suspended.
// The copy shares its state with the caller's operation, whose Complete or Fail reaches it.
AsyncRoutine Await(AsyncOperation operation, std::string name, std::vector<std::string>* done) {
    co_await operation;
    done->push_back(name);
}

TEST(Async, EveryRoutineAwaitingOneOperationResumesInOrder) {
    AsyncOperation operation;
    std::vector<std::string> done;
    Await(operation, "first", &done);
    Await(operation, "second", &done);
    EXPECT_EQ(AsyncRoutine::PendingCount(), 2);
    operation.Complete();
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(AsyncRoutine::PendingCount(), 0);
}

TEST(Async, AFailureEndsEveryWaitingRoutineWithTheErrorLogged) {
    LogCapture log;
    AsyncOperation operation;
    std::vector<std::string> done;
    Await(operation, "first", &done);
    Await(operation, "second", &done);
    operation.Fail("Services: initialization failed");
    EXPECT_TRUE(done.empty());
    // One error for each waiting routine; the line after co_await is not run.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(AsyncRoutine::PendingCount(), 0);
}

TEST(Async, AnOperationDoneBeforeTheAwaitDoesNotSuspend) {
    AsyncOperation operation;
    operation.Complete();
    std::vector<std::string> done;
    Await(operation, "at once", &done);
    EXPECT_EQ(done, std::vector<std::string>{"at once"});
}
} // namespace
