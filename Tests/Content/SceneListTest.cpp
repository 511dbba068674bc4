#include <gtest/gtest.h>

#include "Tests/Support/Harness.h"

namespace {
// Every scene of the shipped scene list builds without a single error and runs a second of frames.
TEST(SceneList, EverySceneLoadsCleanlyAndRuns) {
    Harness h;
    const auto scenes = h.world().SceneList();
    ASSERT_FALSE(scenes.empty());
    for (size_t i = 0; i < scenes.size(); ++i) {
        Harness run;
        EXPECT_TRUE(run.world().LoadSceneNow(static_cast<int>(i))) << scenes[i].name << "\n"
                                                                   << run.log().Dump();
        run.Step(60);
        EXPECT_EQ(run.log().Count(LogLevel::Error), 0) << scenes[i].name << "\n" << run.log().Dump();
    }
}
} // namespace
