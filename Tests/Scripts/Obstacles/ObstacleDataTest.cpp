/*
 * Feeds small broken scenes to the loader and checks that each is refused with a single error
 * naming the object and the field at fault. The cases are a table of scene text and expected
 * message, all run through one test body. No frame is ever stepped, so a mistake has to be caught
 * while loading and not when the obstacle is first used. Adding a case means adding a row with
 * exactly one mistake in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tests/Support/Harness.h"

namespace {
// One row of the table. The pointers refer to string literals, which live as long as the program,
// so rows can be copied freely.
struct BadObstacle {
    // Becomes the last part of the test's name, where gtest accepts only letters, digits and
    // underscores, and must be unique within the table.
    const char* name;
    const char* objects; // the scene's objects, one of them broken
    const char* error;   // the start of what names the broken field
};

// Holds no state; each case makes its own harness, so errors from one scene cannot be counted in
// the next.
class BadObstacleData : public ::testing::TestWithParam<BadObstacle> {};

// The expected text is searched for anywhere in the message, so a row may give just the object and
// field, or the reason as well. Messages are built as object, component with field, then reason,
// as in "G: ABPlatforms.m_initial_state: must be 1 or -1".
TEST_P(BadObstacleData, IsRefusedAtLoadNamingTheObjectAndTheField) {
    Harness h;
    // The row gives only the list's content and the brackets are added here, so a row with several
    // objects must separate them with commas itself.
    EXPECT_FALSE(h.LoadText(std::string(R"({"objects": [)") + GetParam().objects + "]}"));
    // Demanding exactly one error keeps the rows honest: a second mistake in a scene, such as a
    // forgotten component, fails the test instead of hiding behind the expected message. It also
    // protects the access to the first error below.
    ASSERT_EQ(h.Errors().size(), 1u) << h.log().Dump();
    EXPECT_NE(h.Errors()[0].find(GetParam().error), std::string::npos) << h.Errors()[0];
}

// 1e39 is a valid number in JSON and fits a double, but a float ends near 3.4e38, so the value
// must be refused and not turned into infinity. Objects often name their own id, which lets one
// object fill several references at once. The switch rows need a group as well, because switch and
// group refer to each other. Waypoints are counted from 0: in the list p, t the thorn itself is
// waypoint 1, and in e, p the child of the deck is waypoint 0. Both would travel along with the
// object that is heading for them.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, BadObstacleData,
    ::testing::Values(BadObstacle{"TrampolineAngleBeyondAFloat",
                                  R"({"name": "T", "id": "t", "components": [
                        {"type": "Animator", "m_controller": "Checkpoint"}, {"type": "AudioSource"},
                        {"type": "Trampoline", "m_launch_starting_point": "t", "m_anim": "t", "m_source": "t",
                         "m_launch_degrees": 1e39, "m_absorb_particles": "t", "m_follow_particles": "t"}],
                        "children": [{"name": "Flag", "components": [{"type": "SpriteRenderer"}]},
                                     {"name": "Glow", "components": [{"type": "SpriteRenderer"}]}]})",
                                  "T: Trampoline.m_launch_degrees"},
                      BadObstacle{"BreakableCooldownBeyondAFloat",
                                  R"({"name": "B", "id": "b", "components": [
                        {"type": "BoxCollider2D"}, {"type": "AudioSource"}, {"type": "SpriteRenderer"},
                        {"type": "BreakablePlatform", "m_cooldown": 1e39, "m_vfx": "b", "m_platform": "b",
                         "m_boxCollider": "b", "m_audioSource": "b"}]})",
                                  "B: BreakablePlatform.m_cooldown"},
                      BadObstacle{"BreakableThatNeverStaysBroken",
                                  R"({"name": "B", "id": "b", "components": [
                        {"type": "BoxCollider2D"}, {"type": "AudioSource"}, {"type": "SpriteRenderer"},
                        {"type": "BreakablePlatform", "m_cooldown": 0, "m_vfx": "b", "m_platform": "b",
                         "m_boxCollider": "b", "m_audioSource": "b"}]})",
                                  "B: BreakablePlatform.m_cooldown: must be a positive time"},
                      BadObstacle{"BreakableWithoutASpriteToFlash",
                                  R"({"name": "B", "id": "b", "components": [
                        {"type": "BoxCollider2D"}, {"type": "AudioSource"},
                        {"type": "BreakablePlatform", "m_vfx": "b", "m_platform": "b", "m_boxCollider": "b",
                         "m_audioSource": "b"}]})",
                                  "B: BreakablePlatform.m_platform: needs a SpriteRenderer"},
                      BadObstacle{"SandWithoutAnAudioSource",
                                  R"({"name": "S", "components": [{"type": "Sand"}]})",
                                  "S: Sand: needs an AudioSource on the same object"},
                      BadObstacle{"SwitchInStateZero",
                                  R"({"name": "G", "id": "g", "components": [
                        {"type": "ABPlatforms", "m_A_platforms": [], "m_B_platforms": [], "m_switchs": ["s"]}]},
                       {"name": "S", "id": "s", "components": [{"type": "AudioSource"},
                        {"type": "Switch", "m_manager": "g", "m_state": 0, "m_state_enable": "s",
                         "m_state_disable": "s", "m_reload_time": 0.3, "m_source": "s"}]})",
                                  "S: Switch.m_state: must be 1 or -1"},
                      BadObstacle{"SwitchThatNeverReloads",
                                  R"({"name": "G", "id": "g", "components": [
                        {"type": "ABPlatforms", "m_A_platforms": [], "m_B_platforms": [], "m_switchs": ["s"]}]},
                       {"name": "S", "id": "s", "components": [{"type": "AudioSource"},
                        {"type": "Switch", "m_manager": "g", "m_reload_time": 0, "m_state_enable": "s",
                         "m_state_disable": "s", "m_source": "s"}]})",
                                  "S: Switch.m_reload_time: must be a positive time"},
                      BadObstacle{"GroupStartingInStateZero",
                                  R"({"name": "G", "components": [{"type": "ABPlatforms", "m_A_platforms": [],
                        "m_B_platforms": [], "m_switchs": [], "m_initial_state": 0}]})",
                                  "G: ABPlatforms.m_initial_state: must be 1 or -1"},
                      BadObstacle{"PlatformWalkWithItsWaypointsAtOnePlace",
                                  R"({"name": "M", "id": "m", "components": [{"type": "LineRenderer"},
                        {"type": "MovableObject", "m_movable_object": "m", "m_points": ["p", "q"], "m_speed": 1,
                         "m_guide_line": "m"}],
                        "children": [{"name": "P", "id": "p", "position": [2, 1]},
                                     {"name": "Q", "id": "q", "position": [2, 1]}]})",
                                  "M: MovableObject.m_points: the waypoints all stand at one place"},
                      BadObstacle{"ThornWalkWithItsThornForAWaypoint",
                                  R"({"name": "M", "id": "m", "components": [{"type": "LineRenderer"},
                        {"type": "MovableThorns", "m_thorn": "t", "m_points": ["p", "t"], "m_speed": 1,
                         "m_guide_line": "m"}],
                        "children": [{"name": "P", "id": "p", "position": [2, 1]},
                                     {"name": "T", "id": "t", "position": [5, 1]}]})",
                                  "M: MovableThorns.m_points: waypoint 1 moves with the moved object"},
                      BadObstacle{"PlatformWalkWithAWaypointOnItsDeck",
                                  R"({"name": "M", "id": "m", "components": [{"type": "LineRenderer"},
                        {"type": "MovableObject", "m_movable_object": "d", "m_points": ["e", "p"], "m_speed": 1,
                         "m_guide_line": "m"}],
                        "children": [{"name": "P", "id": "p", "position": [2, 1]},
                                     {"name": "D", "id": "d", "children": [{"name": "E", "id": "e"}]}]})",
                                  "M: MovableObject.m_points: waypoint 0 moves with the moved object"}),
    [](const ::testing::TestParamInfo<BadObstacle>& param) { return std::string(param.param.name); });
} // namespace
