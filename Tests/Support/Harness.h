#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/App/CommandLine.h"
#include "Platform/App/InputScript.h"
#include "Platform/Core/Module.h"
#include "Platform/Core/World.h"
#include "Platform/Data/SceneLoader.h"
#include "Tests/Support/LogCapture.h"

// A headless world for tests: every module started, scenes built from JSON text or fixture
// files, frames stepped with a chosen delta, touches and keys fed by an input script.
class Harness {
public:
    explicit Harness(RunOptions options = {});
    ~Harness();

    // Builds a scene from JSON text ({"objects": [...]}) at once; false (errors in Errors()) if bad.
    bool LoadText(const std::string& scene_json, const std::string& name = "test-scene");
    // Builds a fixture file (relative to Tests/Fixtures, or a content path like "scenes/x.json").
    bool LoadFixture(const std::string& file);
    const std::vector<std::string>& Errors() const { return m_loader.Errors(); }

    // Input script text, as in --input, counted from frame 0 of the harness.
    bool SetInput(const std::string& script_text);

    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps until the scaled clock has advanced by seconds.
    void StepSeconds(double seconds, float dt = 1.0f / 60.0f);

    World& world() { return *m_world; }
    GameObject* Find(const std::string& path) { return m_world->FindByPath(path); }
    template <typename T>
    T* Get(const std::string& path) {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    LogCapture& log() { return m_log; }
    long Frame() const { return m_frame; }

private:
    LogCapture m_log;
    RunOptions m_options;
    ModuleList m_modules;
    std::unique_ptr<World> m_world;
    SceneLoader m_loader;
    InputScript m_script;
    long m_frame = 0;
};
