#include <gtest/gtest.h>

#include <vector>

#include "Platform/Physics/Collider2D.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/Level/LevelSection.h"
#include "Tests/Support/Harness.h"

namespace {
// Every drawing of level 1's dusk background, in or out of sight, by how far it has faded in.
std::vector<float> DuskAlphas(Harness& h) {
    std::vector<SpriteRenderer*> sprites;
    h.Find("Background/Dusk")->GetComponentsInChildren(sprites);
    std::vector<float> alphas;
    for (const SpriteRenderer* sprite : sprites)
        alphas.push_back(sprite->GetColor().a);
    return alphas;
}

// Dusk falls at the section past the checkpoint: nothing of it shows in the frame the ball enters,
// so the day does not cut to it; it has covered the day a few seconds later.
TEST(Level01Dusk, FadesInOverTheDayFromNothing) {
    Harness h;
    ASSERT_TRUE(h.world().LoadSceneNow(1)) << h.log().Dump();
    h.Step();
    ASSERT_FALSE(h.Find("Background/Dusk")->ActiveSelf());
    h.Get<LevelSection>("DuskSection")->OnTriggerEnter(*h.Get<Collider2D>("Player/Ball"));
    h.Step();
    ASSERT_TRUE(h.Find("Background/Dusk")->ActiveSelf());
    ASSERT_TRUE(h.Find("Background/Day")->ActiveSelf()) << "the day stays under the dusk as it fades in";
    const std::vector<float> first = DuskAlphas(h);
    ASSERT_GE(first.size(), 30u);
    for (float alpha : first)
        EXPECT_LT(alpha, 0.01f);
    for (const char* crystal : {"Dusk/Crystal0", "Dusk/Crystal7"})
        EXPECT_LT(h.Find(crystal)->LocalScale().y, 0.05f) << crystal;

    h.StepSeconds(4.0);
    std::vector<SpriteRenderer*> stars;
    h.Find("Background/Dusk/FarSky/Stars")->GetComponentsInChildren(stars);
    EXPECT_GE(stars.size(), 10u) << "the stars are out";
    for (float alpha : DuskAlphas(h))
        EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(h.Find("Dusk/Crystal7")->LocalScale().y, 1.0f);
}
} // namespace
