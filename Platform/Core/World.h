#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Core/WorldSystem.h"

// One entry of the scene list.
struct SceneEntry {
    std::string name;
    std::string file;
};

// Builds a scene's objects from a file into the world; returns false (errors logged) when the
// file is bad, leaving the world without the scene's objects.
using SceneBuilder = std::function<bool(class World&, const std::string& file)>;

// The live game: the loaded scene's objects, persistent objects, the scene list, the scheduler
// and the systems, and the frame loop that drives them in their fixed order.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // --- Objects ---
    // A new root object of the loaded scene (or under parent), active, with no components.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Marks the subtree dead now; its disable and destroy hooks run at the end of the frame.
    void Destroy(GameObject* object);
    // Moves on whenever objects are marked destroyed, by Destroy or by a scene's unload.
    uint64_t DestroyCount() const { return m_destroy_count; }
    // Copies template's subtree with its components' scene-data fields; references inside the
    // copy point into the copy. Creation and enable hooks run before this returns if it is active.
    GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);
    // Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // --- Lookups (tree order: scene roots, then persistent roots) ---
    template <typename T>
    T* FindFirstObjectByType(bool include_inactive = false) const {
        for (const auto* roots : {&m_scene_roots, &m_persistent_roots})
            for (const auto& root : *roots)
                if (T* t = root->IsDestroyed() ? nullptr
                                               : root->template GetComponentInChildren<T>(include_inactive))
                    return t;
        return nullptr;
    }
    template <typename T>
    void FindObjectsByType(std::vector<T*>& out, bool include_inactive = false) const {
        for (const auto* roots : {&m_scene_roots, &m_persistent_roots})
            for (const auto& root : *roots)
                if (!root->IsDestroyed())
                    root->template GetComponentsInChildren<T>(out, include_inactive);
    }
    // First active object with the tag.
    GameObject* FindWithTag(std::string_view tag) const;
    // An object by its path from a root ("Player/Ball"); inactive ones included.
    GameObject* FindByPath(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& SceneRoots() const { return m_scene_roots; }
    const std::vector<std::unique_ptr<GameObject>>& PersistentRoots() const { return m_persistent_roots; }

    // --- Scenes ---
    void SetSceneList(std::vector<SceneEntry> list) { m_scene_list = std::move(list); }
    const std::vector<SceneEntry>& SceneList() const { return m_scene_list; }
    void SetSceneBuilder(SceneBuilder builder) { m_builder = std::move(builder); }
    // Requests a load, done at the start of the next frame.
    void LoadScene(int index);
    void LoadSceneFile(const std::string& file);
    // Requests the active scene again: by its index, or by its file for a scene opened from one.
    void ReloadScene();
    // Loads at once (start-up, tests). Returns false when the scene data is bad.
    [[nodiscard]] bool LoadSceneNow(int index);
    [[nodiscard]] bool LoadSceneFileNow(const std::string& file);
    // The active scene's index in the list; -1 for a scene opened from a file.
    int ActiveSceneIndex() const { return m_active_index; }
    const std::string& ActiveSceneFile() const { return m_active_file; }
    // Raised after a scene load's creation and enable hooks, with the scene's index.
    Event<int> sceneLoaded;
    bool LoadFailed() const { return m_load_failed; }

    // --- Frame ---
    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);
    // Reads input (touches, keys) in the frame's input step.
    void SetInputReader(std::function<void()> reader) { m_input_reader = std::move(reader); }
    const std::function<void()>& InputReader() const { return m_input_reader; }
    // Runs one frame of real_delta seconds (capped, then scaled).
    void Frame(float real_delta);
    void SetRendering(bool rendering) { m_rendering = rendering; }
    // How far the frame's scaled time lies into the physics step after the last one taken, 0..1:
    // bodies are drawn that far from their state before the last step to their state after it.
    float StepFraction() const;
    void Quit(int exit_code = 0);
    bool QuitRequested() const { return m_quit_requested; }
    int ExitCode() const { return m_exit_code; }
    Scheduler& Sequences() { return m_scheduler; }

    // --- Hooks plumbing (GameObject and Component call these) ---
    void OnActivated(GameObject* object);
    void OnDeactivated(GameObject* object);
    void OnComponentEnabledChanged(Component* component);
    void OnComponentAttached(Component* component);
    void RunPendingStarts();
    // Loader support: roots built with hooks held back until ActivateLoadedScene().
    void BeginSceneBuild();
    void AddBuiltRoot(std::unique_ptr<GameObject> root);
    // Runs the built scene's hooks when activate is true; otherwise only releases the hold.
    void EndSceneBuild(bool activate);
    void AddTemplateRoot(std::unique_ptr<GameObject> root);
    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    void OnReparented(GameObject* object);

private:
    void ProcessSceneLoad();
    void UnloadScene();
    void RunActivationHooks(GameObject* object);
    void ActivateComponent(Component* component);
    void SetHierarchyFlags(GameObject* object, bool parent_active);
    // Each component's Prepare hook, in tree order.
    static void Prepare(GameObject* object);
    void MakeRoomForDeactivations();
    void DeactivateSubtree(GameObject* object);
    void MarkDestroyed(GameObject* object);
    void DestroyNow(GameObject* object);
    void FlushDestroyed();
    void Release(const std::vector<GameObject*>& batch, std::vector<std::unique_ptr<GameObject>>& owned);
    void CollectLive(std::vector<Component*>& out);
    void CollectLive(GameObject* object, std::vector<Component*>& out) const;
    // Runs the physics steps the accumulated time holds; how many.
    int PhysicsSteps();
    // A live component of a live object: it gets the frame's ticks.
    static bool Ticks(const Component& component);
    // A component whose two ticks are both empty leaves the tick list at its next rebuild.
    void DropIfTickless(const Component& component);
    std::unique_ptr<GameObject> CloneTree(const GameObject& source,
                                          std::unordered_map<const Object*, Object*>& map);
    void RemapReferences(GameObject& copy, const std::unordered_map<const Object*, Object*>& map);

    Scheduler m_scheduler;
    std::vector<SceneEntry> m_scene_list;
    SceneBuilder m_builder;
    std::vector<std::unique_ptr<GameObject>> m_scene_roots;
    std::vector<std::unique_ptr<GameObject>> m_persistent_roots;
    std::vector<std::unique_ptr<GameObject>> m_template_roots;
    std::vector<WorldSystem*> m_systems;
    std::vector<Component*> m_pending_starts;
    std::vector<Component*> m_pending_swap;
    std::vector<Component*> m_tick_list;
    bool m_tick_list_stale = true;
    std::vector<GameObject*> m_destroyed;
    std::vector<GameObject*> m_releasing_roots;
    std::vector<std::unique_ptr<GameObject>> m_released;
    std::vector<GameObject*> m_deactivating;
    std::function<void()> m_input_reader;

    int m_requested_index = -1;
    std::string m_requested_file;
    bool m_load_requested = false;
    int m_active_index = -1;
    std::string m_active_file;
    bool m_load_failed = false;
    bool m_building = false;
    bool m_rendering = false;
    bool m_quit_requested = false;
    int m_exit_code = 0;
    uint64_t m_destroy_count = 0;
    double m_physics_accumulator = 0.0;
    World* m_previous = nullptr;
};

// Unity-style free helpers over the current world, so game code reads like its rules.
namespace Scene {
inline void Destroy(GameObject* object) {
    World::Current().Destroy(object);
}
inline GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr) {
    return World::Current().Instantiate(source, parent);
}
template <typename T>
T* FindFirstObjectByType(bool include_inactive = false) {
    return World::Current().FindFirstObjectByType<T>(include_inactive);
}
inline GameObject* FindWithTag(std::string_view tag) {
    return World::Current().FindWithTag(tag);
}
} // namespace Scene
