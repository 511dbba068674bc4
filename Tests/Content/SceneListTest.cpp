#include <gtest/gtest.h>

#include "Scripts/Ads/AdManager.h"
#include "Scripts/Ads/InterstitialsManager.h"
#include "Scripts/Analytics/InitializeAnallytics.h"
#include "Tests/Support/Harness.h"

namespace {
// Every scene of the shipped scene list builds without a single error, runs a second of frames,
// and carries the services, so whichever scene the game opens first starts them.
TEST(SceneList, EverySceneLoadsCleanlyRunsAndStartsTheServices) {
    Harness h;
    const auto scenes = h.world().SceneList();
    ASSERT_EQ(scenes.size(), 15u);
    for (size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i].name);
        Harness run;
        ASSERT_TRUE(run.world().LoadSceneNow(static_cast<int>(i))) << run.log().Dump();
        EXPECT_NE(Scene::FindFirstObjectByType<AdManager>(), nullptr);
        EXPECT_NE(Scene::FindFirstObjectByType<InterstitialsManager>(), nullptr);
        EXPECT_NE(Scene::FindFirstObjectByType<InitializeAnallytics>(), nullptr);
        run.Step(60);
        EXPECT_EQ(run.log().Count(LogLevel::Error), 0) << run.log().Dump();
    }
}
} // namespace
