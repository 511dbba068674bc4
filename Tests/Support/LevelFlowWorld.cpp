/*
 * Fills a JSON template from a LevelSetup, loads it, and steps the level while recording animator
 * triggers. Both ways of loading end in FindParts, which fetches the components behind the
 * accessors and sets up the watches, so a load must succeed before those are used. All stepping
 * goes through Step, because it polls the triggers after each frame; stepping h directly would
 * skip that.
 */
#include "Tests/Support/LevelFlowWorld.h"

#include <fstream>

#include "Platform/Animation/AnimatorControllerLibrary.h"
#include "Platform/Core/Time.h"

namespace {
const char* Flag(bool value) {
    return value ? "true" : "false";
}

// The level: the kit, then the manager, with the setup's values in the $names.
constexpr const char* LEVEL_SCENE = R"({"objects": [$first_objects
    {"prefab": "LevelKit", "id": "kit", "overrides": {"statue": {"components": {"LevelEnder": {
        "m_do_leg_animation": $do_leg_animation, "m_do_talisman_animation": $do_talisman_animation}}}}},
    {"name": "LevelManager", "id": "manager", "components": [{"type": "LevelManager", "m_Level": $level,
        "m_checkpoint": $checkpoint, "m_starting_point": "kit/start",
        "m_jump_off": $jump_off, "m_jump_level_animation": "kit/jump_off",
        "m_jump_on": $jump_on, "m_jump_on_level_animation": "kit/jump_on"}]}$last_objects
]})";

// Replaces the first occurrence only. A name that is not in the text makes std::string::replace
// throw std::out_of_range.
void Replace(std::string& text, const std::string& name, const std::string& value) {
    text.replace(text.find(name), name.size(), value);
}
} // namespace

LevelFlowWorld::LevelFlowWorld(int scene_count) {
    AnimatorControllerLibrary::LoadDirectory(std::string(UNIPEDE_TEST_FIXTURES) + "/animations");
    // One bare file serves for every entry, so a test can move to any scene of the list and tell
    // them apart by index.
    const std::string bare = std::string(UNIPEDE_TEST_FIXTURES) + "/level/next_scene.json";
    std::vector<SceneEntry> scenes;
    for (int i = 0; i < scene_count; ++i)
        scenes.push_back({"scene " + std::to_string(i), bare});
    h.world().SetSceneList(std::move(scenes));
    analytics->InitializeAsync({});
    analytics->CompleteInitialization();
}

// On failure the parts keep whatever an earlier load found.
bool LevelFlowWorld::Load(const LevelSetup& setup) {
    if (!h.LoadText(SceneText(setup)))
        return false;
    FindParts();
    return true;
}

bool LevelFlowWorld::LoadAsScene(const LevelSetup& setup, int index) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene is loaded.
    std::ofstream(m_folder / "level.json") << SceneText(setup);
    std::vector<SceneEntry> scenes = h.world().SceneList();
    // The index must already be in the list, or at() throws. The entry keeps its name and gets a
    // new file, and the list stays changed for later loads.
    scenes.at(static_cast<size_t>(index)).file = (m_folder / "level.json").string();
    h.world().SetSceneList(std::move(scenes));
    if (!h.world().LoadSceneNow(index))
        return false;
    FindParts();
    return true;
}

std::string LevelFlowWorld::SceneText(const LevelSetup& setup) {
    std::string text = LEVEL_SCENE;
    // The caller's objects go in before the other values, so they must not contain the $names: a
    // "$level" in first_objects would take the value meant for the manager.
    Replace(text, "$first_objects", setup.first_objects);
    Replace(text, "$last_objects", setup.last_objects);
    Replace(text, "$do_leg_animation", Flag(setup.do_leg_animation));
    Replace(text, "$do_talisman_animation", Flag(setup.do_talisman_animation));
    Replace(text, "$level", std::to_string(setup.level));
    Replace(text, "$checkpoint", setup.with_checkpoint ? R"("kit/checkpoint")" : "null");
    Replace(text, "$jump_off", Flag(setup.jump_off));
    Replace(text, "$jump_on", Flag(setup.jump_on));
    return text;
}

void LevelFlowWorld::FindParts() {
    m_manager = h.Get<LevelManager>("LevelManager");
    m_health = h.Get<PlayerHealth>("Kit/Player/Ball");
    m_ender = h.Get<LevelEnder>("Kit/Statue");
    triggers.Watch(h.Get<Animator>("Kit/Canvas/Fade"), "fade");
    triggers.Watch(h.Get<Animator>("Kit/JumpOn"), "jump_on");
    triggers.Watch(h.Get<Animator>("Kit/JumpOff"), "jump_off");
}

void LevelFlowWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        h.Step(1, FRAME);
        triggers.Poll();
    }
}

void LevelFlowWorld::StepSeconds(double seconds) {
    StepUntil(Time::TimeSinceStartPrecise() + seconds);
}

// A time already reached steps nothing. With the scaled clock at normal speed, half a second from
// 0 is exactly 32 frames of 1/64.
void LevelFlowWorld::StepUntil(double time) {
    while (Time::TimeSinceStartPrecise() < time - 1e-9)
        Step();
}

// The condition is tested before the first step, so one that already holds returns the current
// time. It is also tested once more at the limit before giving up: at normal speed the default 5
// seconds allow 320 steps and 321 tests.
double LevelFlowWorld::When(const std::function<bool()>& condition, double limit) {
    const double end = Time::TimeSinceStartPrecise() + limit;
    while (!condition()) {
        if (Time::TimeSinceStartPrecise() >= end)
            return -1.0;
        Step();
    }
    return Time::TimeSinceStartPrecise();
}

std::vector<std::string> LevelFlowWorld::Reported() const {
    std::vector<std::string> names;
    for (const CustomEvent& event : analytics->Events())
        names.push_back(event.Name());
    return names;
}
