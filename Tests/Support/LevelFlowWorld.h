#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Level/LevelEnder.h"
#include "Scripts/Level/LevelManager.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/RecordingAnalyticsService.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TriggerLog.h"

// The level manager's scene data in a test.
struct LevelSetup {
    int level = 1;
    bool jump_on = false;
    bool jump_off = true;
    bool with_checkpoint = true;
    // The statue's.
    bool do_leg_animation = true;
    bool do_talisman_animation = true;
    // Scene objects before the kit, as JSON object entries each followed by a comma.
    std::string first_objects{};
    // Scene objects after the manager, as JSON object entries each preceded by a comma.
    std::string last_objects{};
};

// A headless world with a level built from the LevelKit prefab and a level manager, a fresh
// preference store, an initialized recording analytics service and a scene list of scene_count
// entries (every one a bare scene). Frames are exact binary fractions of a second, so waits add up.
class LevelFlowWorld {
public:
    static constexpr float FRAME = 1.0f / 64.0f;

    explicit LevelFlowWorld(int scene_count = 15);

    // Builds the level at once; the creation hooks run, the start hooks wait for the first frame.
    bool Load(const LevelSetup& setup);
    // The same level written to a file that becomes scene index of the list, then loaded by index.
    bool LoadAsScene(const LevelSetup& setup, int index);
    // Steps frames, noting the triggers the fade ("fade"), the jump figures ("jump_on",
    // "jump_off") took.
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until the scaled clock reads at least the time (seconds since the world started).
    void StepUntil(double time);
    // Steps frame by frame until condition holds; the scaled clock then, or -1 after limit seconds.
    double When(const std::function<bool()>& condition, double limit = 5.0);

    // The level's parts, found at the load; wherever a hazard may have carried the ball.
    LevelManager& Manager() { return *m_manager; }
    PlayerHealth& Health() { return *m_health; }
    LevelEnder& Ender() { return *m_ender; }
    GameObject& Ball() { return m_health->gameObject(); }
    GameObject& PlayerRoot() { return *h.Find("Kit/Player"); }
    Vector3 StartPosition() { return h.Find("Kit/Start")->Position(); }
    Vector3 CheckpointPosition() { return h.Find("Kit/Checkpoint")->Position(); }
    // The names of the recorded analytics events, in order.
    std::vector<std::string> Reported() const;

    Harness h;
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    ScopedCurrent<AnalyticsService, RecordingAnalyticsService> analytics;
    TriggerLog triggers;

private:
    static std::string SceneText(const LevelSetup& setup);
    void FindParts();

    TempFolder m_folder;
    Ref<LevelManager> m_manager;
    Ref<PlayerHealth> m_health;
    Ref<LevelEnder> m_ender;
};
