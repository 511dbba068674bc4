/*
 * Checks two kinds of trigger area: a checkpoint that saves its level and a section that switches
 * scenery. The fixture calls OnTriggerEnter directly with a chosen collider instead of moving
 * bodies together, then steps one frame and polls the animator's triggers. Saved levels go to a
 * preference store in memory, so each test starts with the level at 0. The checkpoint answers one
 * entry by the player per scene load, while the section answers each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/AnimatorControllerLibrary.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Level/CheckPoint.h"
#include "Scripts/Level/LevelSection.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/TriggerLog.h"

namespace {
using Strings = std::vector<std::string>;

// A checkpoint of level 4, a section switching scenery, and what may enter them.
constexpr const char* SCENE = R"({"objects": [
    {"name": "Checkpoint", "id": "checkpoint", "components": [
        {"type": "BoxCollider2D", "m_is_trigger": true},
        {"type": "Animator", "m_controller": "TriggerProbe"},
        {"type": "AudioSource"},
        {"type": "CheckPoint", "m_level_index": 4, "m_animator": "checkpoint", "m_source": "checkpoint",
         "m_sfx": "checkpoint"}]},
    {"name": "Section", "components": [
        {"type": "BoxCollider2D", "m_is_trigger": true},
        {"type": "LevelSection", "m_turn_off": ["before", "both"], "m_turn_on": ["after", "both"]}]},
    {"name": "EmptySection", "components": [
        {"type": "BoxCollider2D", "m_is_trigger": true},
        {"type": "LevelSection", "m_turn_off": [], "m_turn_on": []}]},
    {"name": "Before", "id": "before"},
    {"name": "After", "id": "after", "active": false},
    {"name": "Both", "id": "both"},
    {"name": "Ball", "tag": "Player", "components": [{"type": "CircleCollider2D"}]},
    {"name": "Foot", "tag": "Foot", "components": [{"type": "CircleCollider2D"}]}
]})";

class Trigger : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene's Animator names the TriggerProbe controller, so the controllers are loaded
        // first.
        AnimatorControllerLibrary::LoadDirectory(std::string(UNIPEDE_TEST_FIXTURES) + "/animations");
        ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
        played = std::make_unique<PlayedSounds>(*h.Get<AudioSource>("Checkpoint"));
        triggers.Watch(h.Get<Animator>("Checkpoint"), "checkpoint");
        Step();
    }
    // Polling after each frame catches a trigger in the frame that set it; stepping the harness
    // directly would leave the log behind.
    void Step() {
        h.Step();
        triggers.Poll();
    }
    // Takes the checkpoint if the area has one and otherwise expects a LevelSection. The step
    // afterwards gives the animator and the trigger log a frame before the test reads them.
    void Enter(const char* area, const char* other) {
        GameObject& object = *h.Find(area);
        Collider2D& collider = *h.Get<Collider2D>(other);
        if (CheckPoint* checkpoint = object.GetComponent<CheckPoint>())
            checkpoint->OnTriggerEnter(collider);
        else
            object.GetComponent<LevelSection>()->OnTriggerEnter(collider);
        Step();
    }
    bool Active(const char* path) { return h.Find(path)->ActiveSelf(); }

    Harness h;
    // In place before SetUp loads the scene, since members are built before it runs.
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    std::unique_ptr<PlayedSounds> played;
    TriggerLog triggers;
};

TEST_F(Trigger, CheckpointSavesItsLevelOncePerSceneLoadWithItsAnimationAndSound) {
    Enter("Checkpoint", "Ball");
    EXPECT_EQ(PlayerData::CurrentCheckpointLevel(), 4);
    EXPECT_EQ(triggers.Taken(), Strings{"checkpoint.Active"});
    EXPECT_EQ(played->Joined(), "checkpoint*");

    // Clearing the saved level makes a second save visible: it would bring back 4.
    PlayerData::SetCurrentCheckpointLevel(0);
    Enter("Checkpoint", "Ball");
    EXPECT_EQ(PlayerData::CurrentCheckpointLevel(), 0);
    EXPECT_EQ(triggers.Taken().size(), 1u);
    EXPECT_EQ(played->Count(), 1u);
}

TEST_F(Trigger, OtherTagsReachNeitherCheckpointNorSection) {
    Enter("Checkpoint", "Foot");
    Enter("Section", "Foot");
    EXPECT_EQ(PlayerData::CurrentCheckpointLevel(), 0);
    EXPECT_EQ(played->Count(), 0u);
    EXPECT_TRUE(Active("Before"));
    EXPECT_FALSE(Active("After"));

    Enter("Checkpoint", "Ball");
    EXPECT_EQ(PlayerData::CurrentCheckpointLevel(), 4) << "the foot did not use the checkpoint up";
}

TEST_F(Trigger, SectionSwitchesItsSceneryOffThenOnAtEveryEntry) {
    Enter("Section", "Ball");
    EXPECT_FALSE(Active("Before"));
    EXPECT_TRUE(Active("After"));
    EXPECT_TRUE(Active("Both")) << "listed in both lists: switched on last";

    // Puts the scenery back by hand, so a section that worked just once would leave Before on and
    // After off.
    h.Find("Before")->SetActive(true);
    h.Find("After")->SetActive(false);
    Enter("Section", "Ball");
    EXPECT_FALSE(Active("Before"));
    EXPECT_TRUE(Active("After"));

    Enter("EmptySection", "Ball");
    // Empty lists leave the scenery as the previous section set it.
    EXPECT_TRUE(Active("After"));
}
} // namespace
