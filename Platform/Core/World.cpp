/*
 * Runs a game frame by frame: it owns the object trees, calls their components' hooks in order,
 * steps physics and sequences, and swaps scenes. A component goes from created to live to started,
 * and then can enter a cached tick list, which is marked stale by changes and rebuilt before the
 * next loop that walks it. Destruction has two stages, marking at once and then hooks and freeing
 * in a later flush, so that pointers held by a running loop outlast the marking. While a scene is
 * being built, hooks are held back until its objects are in place.
 */
#include "Platform/Core/World.h"

#include <algorithm>
#include <chrono>

#include "Platform/Core/Assert.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/FrameTimings.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Mathf.h"
#include "Platform/Core/Time.h"

namespace {
// The newest world. Each world saves the one before it and puts it back when it ends, so nested
// worlds must end in the reverse order of their creation.
World* g_world = nullptr;

// Names the indices that exist, so that a wrong one is easy to mend.
std::string NotInSceneList(int index, size_t count) {
    // An empty list is a case apart because count - 1 would wrap around to the largest size_t.
    // With 3 scenes the text says 0 to 2.
    const std::string indices =
        count == 0 ? "the list is empty" : "its indices are 0 to " + std::to_string(count - 1);
    return "Scene index " + std::to_string(index) + " is not in the scene list; " + indices;
}

// Visits a parent before its children. ChildCount is read again on each pass, so children that f
// appends to the object are visited too.
template <typename F>
void ForEachInTree(GameObject* object, F&& f) {
    f(object);
    for (size_t i = 0; i < object->ChildCount(); ++i)
        ForEachInTree(object->Child(i), f);
}
} // namespace

World::World() : m_previous(g_world) {
    g_world = this;
    m_tick_list.reserve(1024);
    m_pending_starts.reserve(256);
    m_pending_swap.reserve(256);
}

World::~World() {
    // Every live object gets its disable and destroy hooks, so systems can forget it.
    for (auto* roots : {&m_scene_roots, &m_persistent_roots})
        for (auto& root : *roots)
            Destroy(root.get());
    // The flush runs the hooks while this world is still the current one, so a hook that asks for
    // World::Current() gets the world its object lives in. That is why g_world is put back last.
    FlushDestroyed();
    m_template_roots.clear();
    m_scheduler.StopAll();
    g_world = m_previous;
}

World& World::Current() {
    UNIPEDE_ASSERT(g_world && "a world is running");
    return *g_world;
}
bool World::Exists() {
    return g_world != nullptr;
}

// --- Objects ---

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    raw->m_parent = parent;
    // During a scene build the flag stays false whatever the parent says; EndSceneBuild sets it
    // for the whole tree. The tick list needs no rebuild here, since an object without components
    // adds nothing to it.
    raw->m_active_in_hierarchy = !m_building && (!parent || parent->m_active_in_hierarchy);
    if (parent)
        parent->m_children.push_back(std::move(object));
    else
        m_scene_roots.push_back(std::move(object));
    return raw;
}

void World::Destroy(GameObject* object) {
    // An object inside an already marked subtree carries the flag too, so destroying a parent and
    // then its child queues only the parent.
    if (!object || object->m_destroyed)
        return;
    MarkDestroyed(object);
    m_destroyed.push_back(object);
}

void World::MarkDestroyed(GameObject* object) {
    m_tick_list_stale = true;
    ++m_destroy_count;
    // Sequences stop at once, while the hooks wait for the flush. The objects stay in the tree
    // until then, flagged as destroyed.
    ForEachInTree(object, [this](GameObject* o) {
        o->m_destroyed = true;
        for (auto& c : o->m_components)
            m_scheduler.StopAllOwnedBy(c.get());
    });
}

void World::DestroyNow(GameObject* object) {
    // Marked again, because the list may have been rebuilt since MarkDestroyed while these
    // components were still live, and their memory is about to be freed.
    m_tick_list_stale = true;
    // Two passes, so that every disable hook in the subtree has run before the first destroy hook.
    // A component being destroyed can therefore count on its neighbours not having had OnDestroy
    // from this call while it is being disabled.
    ForEachInTree(object, [](GameObject* o) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            if (c->m_live) {
                c->m_live = false;
                c->OnDisable();
            }
        }
    });
    ForEachInTree(object, [](GameObject* o) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            // A component whose object was never active got no OnCreate, so it gets no OnDestroy
            // either.
            if (c->m_created)
                c->OnDestroy();
        }
    });
}

void World::FlushDestroyed() {
    // Hooks may destroy more objects. Those land in m_destroyed, which was emptied by the swap,
    // and the loop takes them as the next batch.
    while (!m_destroyed.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(m_destroyed);
        for (GameObject* object : batch)
            DestroyNow(object);
        // Must happen before the objects are freed: the test reads each component, and a pointer
        // left in the queue would dangle at the next RunPendingStarts.
        std::erase_if(m_pending_starts, [](Component* c) { return c->IsDestroyed(); });
        std::vector<std::unique_ptr<GameObject>> owned;
        owned.swap(m_released);
        Release(batch, owned);
        owned.clear();
        // The storage stays for the next batch, so a steady frame that destroys allocates nothing.
        batch.clear();
        if (m_destroyed.empty())
            m_destroyed.swap(batch);
        if (m_released.empty())
            m_released.swap(owned);
    }
}

// Takes the objects out of the tree into owned: children from their parents, and the roots in
// one pass over the root lists (a scene's unload releases thousands of roots at once).
void World::Release(const std::vector<GameObject*>& batch, std::vector<std::unique_ptr<GameObject>>& owned) {
    m_releasing_roots.clear();
    for (GameObject* object : batch) {
        if (object->m_parent)
            owned.push_back(object->DetachFromParent());
        else
            m_releasing_roots.push_back(object);
    }
    if (m_releasing_roots.empty())
        return;
    // Sorted by address for the binary search below, so the pass costs one short lookup per root
    // instead of a scan of the whole batch.
    std::sort(m_releasing_roots.begin(), m_releasing_roots.end());
    m_tick_list_stale = true;
    for (auto* roots : {&m_scene_roots, &m_persistent_roots, &m_template_roots}) {
        // Closes the gaps in place and keeps the order. With roots A, B, C and B leaving, A stays
        // in slot 0, B moves to owned, C moves to slot 1, and the resize to 2 drops the emptied
        // last slot. Before the first gap a root is moved onto itself, which leaves a unique_ptr
        // unchanged.
        size_t kept = 0;
        for (std::unique_ptr<GameObject>& root : *roots) {
            if (std::binary_search(m_releasing_roots.begin(), m_releasing_roots.end(), root.get()))
                owned.push_back(std::move(root));
            else
                (*roots)[kept++] = std::move(root);
        }
        roots->resize(kept);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->m_parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects");
        return;
    }
    auto it =
        std::find_if(m_scene_roots.begin(), m_scene_roots.end(), [&](auto& r) { return r.get() == object; });
    // A root that is already persistent is not in the scene list and ends here without a warning,
    // so repeated calls do no harm.
    if (it == m_scene_roots.end())
        return;
    object->m_persistent_root = true;
    // Persistent roots tick after the scene's roots, so the move changes the tick order.
    m_tick_list_stale = true;
    m_persistent_roots.push_back(std::move(*it));
    m_scene_roots.erase(it);
}

void World::AddRoot(std::unique_ptr<GameObject> root) {
    m_tick_list_stale = true;
    m_scene_roots.push_back(std::move(root));
}

// Hands the root over to the caller without running any hook, or gives null when the object is not
// in one of the root lists. The other roots keep their order.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* root) {
    m_tick_list_stale = true;
    for (auto* roots : {&m_scene_roots, &m_persistent_roots, &m_template_roots}) {
        auto it = std::find_if(roots->begin(), roots->end(), [&](auto& r) { return r.get() == root; });
        if (it != roots->end()) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            roots->erase(it);
            return owned;
        }
    }
    return nullptr;
}

// --- Instantiate ---

std::unique_ptr<GameObject> World::CloneTree(const GameObject& source,
                                             std::unordered_map<const Object*, Object*>& map) {
    // The copy is bare data: no hook runs here, and its references still point at the source's
    // objects until RemapReferences. The template flag is not carried over, which is what lets a
    // copy of a template become active.
    auto copy = std::make_unique<GameObject>(source.m_name);
    copy->m_tag = source.m_tag;
    copy->m_layer = source.m_layer;
    copy->m_active_self = source.m_active_self;
    copy->m_local_position = source.m_local_position;
    copy->m_local_rotation = source.m_local_rotation;
    copy->m_local_scale = source.m_local_scale;
    copy->MarkTransformChanged();
    // Records source to copy for objects and components alike. The remapping waits until the whole
    // tree is in the map, since a reference may point to a part that is copied later.
    map[&source] = copy.get();
    for (const auto& component : source.m_components) {
        const ComponentTypeInfo* info = ComponentRegistry::Find(*component);
        if (!info || !info->create) {
            Log::Error("Instantiate: component of unregistered type on '" + source.Path() + "' not copied");
            continue;
        }
        std::unique_ptr<Component> c = info->create();
        for (const FieldInfo& field : info->fields)
            if (field.copy)
                field.copy(*c, *component);
        c->m_enabled = component->m_enabled;
        c->m_game_object = copy.get();
        map[component.get()] = c.get();
        copy->m_components.push_back(std::move(c));
    }
    for (const auto& child : source.m_children) {
        std::unique_ptr<GameObject> child_copy = CloneTree(*child, map);
        child_copy->m_parent = copy.get();
        copy->m_children.push_back(std::move(child_copy));
    }
    return copy;
}

void World::RemapReferences(GameObject& copy, const std::unordered_map<const Object*, Object*>& map) {
    // Gives null for a target outside the copied tree, and the callers then leave the reference
    // alone. If Player holds references to its child Ball and to an outside Camera, the copy
    // points to its own Ball and to the same Camera.
    auto mapped = [&map](Object* target) -> Object* {
        auto it = map.find(target);
        return it == map.end() ? nullptr : it->second;
    };
    ForEachInTree(&copy, [&](GameObject* o) {
        for (auto& c : o->m_components) {
            const ComponentTypeInfo* info = ComponentRegistry::Find(*c);
            for (const FieldInfo& field : info->fields) {
                if (field.state)
                    continue;
                void* address = field.address(*c);
                if (field.kind == FieldKind::Object) {
                    auto* ref = static_cast<Ref<GameObject>*>(address);
                    if (Object* m = mapped(ref->Get()))
                        *ref = static_cast<GameObject*>(m);
                } else if (field.kind == FieldKind::ObjectList) {
                    for (auto& ref : *static_cast<std::vector<Ref<GameObject>>*>(address))
                        if (Object* m = mapped(ref.Get()))
                            ref = static_cast<GameObject*>(m);
                } else if (field.kind == FieldKind::Component) {
                    if (Object* m = mapped(field.ref_ops->read(address)))
                        field.ref_ops->assign(address, static_cast<Component*>(m));
                } else if (field.kind == FieldKind::ComponentList) {
                    for (size_t i = 0; i < field.ref_ops->size(address); ++i)
                        if (Object* m = mapped(field.ref_ops->at(address, i)))
                            field.ref_ops->set_at(address, i, static_cast<Component*>(m));
                } else if (field.kind == FieldKind::Binding) {
                    auto* binding = static_cast<OperationBinding*>(address);
                    if (Object* m = mapped(binding->target.Get()))
                        binding->target = static_cast<Component*>(m);
                } else if (field.kind == FieldKind::BindingList) {
                    for (auto& binding : *static_cast<std::vector<OperationBinding>*>(address))
                        if (Object* m = mapped(binding.target.Get()))
                            binding.target = static_cast<Component*>(m);
                }
            }
        }
    });
}

GameObject* World::Instantiate(const GameObject& source, GameObject* parent) {
    std::unordered_map<const Object*, Object*> map;
    std::unique_ptr<GameObject> copy = CloneTree(source, map);
    RemapReferences(*copy, map);
    GameObject* raw = copy.get();
    raw->m_parent = parent;
    if (parent)
        parent->m_children.push_back(std::move(copy));
    else
        m_scene_roots.push_back(std::move(copy));
    // Under an inactive parent or during a build the copy stays without hooks; they run when the
    // parent is activated or the build ends.
    const bool parent_active = !parent || parent->m_active_in_hierarchy;
    if (!m_building && parent_active && raw->m_active_self) {
        SetHierarchyFlags(raw, true);
        RunActivationHooks(raw);
    }
    // A hook may already have destroyed the copy, but Destroy only marks it, so the pointer stays
    // good until the next flush.
    return raw;
}

// --- Lookups ---

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (const auto* roots : {&m_scene_roots, &m_persistent_roots})
        for (const auto& root : *roots) {
            if (found)
                return found;
            ForEachInTree(root.get(), [&](GameObject* o) {
                // The walk cannot be cut short, so the test on found keeps the first match from
                // being replaced by a later one in the same tree.
                if (!found && o->ActiveInHierarchy() && o->CompareTag(tag))
                    found = o;
            });
        }
    return found;
}

GameObject* World::FindByPath(std::string_view path) const {
    // For "Player/Ball" the slash is at 6, the head is "Player" and the rest "Ball". Without a
    // slash, substr up to npos gives the whole path and the root itself is the answer.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto* roots : {&m_scene_roots, &m_persistent_roots})
        for (const auto& root : *roots) {
            if (root->Name() != head || root->IsDestroyed())
                continue;
            if (slash == std::string_view::npos)
                return root.get();
            // When this root has no such child the search goes on, since another root may have the
            // same name.
            if (GameObject* found = root->Find(path.substr(slash + 1)))
                return found;
        }
    return nullptr;
}

// --- Activation ---

void World::SetHierarchyFlags(GameObject* object, bool parent_active) {
    // Sets flags only and runs no hooks. A template's flag forces false, and because each child
    // gets its parent's result, everything below it stays inactive as well.
    object->m_active_in_hierarchy = parent_active && object->m_active_self && !object->m_template;
    for (auto& child : object->m_children)
        SetHierarchyFlags(child.get(), object->m_active_in_hierarchy);
}

void World::ActivateComponent(Component* c) {
    GameObject& object = *c->m_game_object;
    if (c->IsDestroyed() || !object.ActiveInHierarchy())
        return;
    if (!c->m_created) {
        // Set before the hook, so that an OnCreate which leads back here does not run twice. A
        // disabled component on an active object gets OnCreate too, but not OnEnable.
        c->m_created = true;
        c->OnCreate();
        // OnCreate may have destroyed or switched off its own object; enabling it after that would
        // leave a live component on an inactive object.
        if (c->IsDestroyed() || !object.ActiveInHierarchy())
            return;
    }
    if (c->m_enabled && !c->m_live) {
        c->m_live = true;
        m_tick_list_stale = true;
        c->OnEnable();
        // A component switched off and on again before its first Start is still in the queue, and
        // the pending flag keeps it from being added twice.
        if (!c->m_started && !c->m_start_pending) {
            c->m_start_pending = true;
            m_pending_starts.push_back(c);
        }
    }
}

void World::RunActivationHooks(GameObject* object) {
    if (!object->ActiveInHierarchy())
        return;
    // Index loops: hooks may add components or children as they run.
    for (size_t i = 0; i < object->m_components.size(); ++i)
        ActivateComponent(object->m_components[i].get());
    for (size_t i = 0; i < object->m_children.size(); ++i)
        RunActivationHooks(object->m_children[i].get());
}

void World::OnActivated(GameObject* object) {
    if (m_building)
        return;
    // Passing true takes for granted that the parent is active or absent; OnReparented checks this
    // before it calls.
    SetHierarchyFlags(object, true);
    RunActivationHooks(object);
}

void World::OnDeactivated(GameObject* object) {
    if (m_building)
        return;
    DeactivateSubtree(object);
}

void World::DeactivateSubtree(GameObject* object) {
    m_tick_list_stale = true;
    // The objects it switches off sit on m_deactivating above what outer calls (hooks that
    // deactivate more) put there, so the list's storage is reused.
    const size_t first = m_deactivating.size();
    ForEachInTree(object, [&](GameObject* o) {
        if (o->m_active_in_hierarchy)
            m_deactivating.push_back(o);
    });
    const size_t end = m_deactivating.size();
    // The flags of the whole subtree change before the first hook, so each OnDisable sees its
    // neighbours as already inactive.
    SetHierarchyFlags(object, object->m_parent ? object->m_parent->m_active_in_hierarchy : true);
    for (size_t at = first; at < end; ++at) {
        // Read by index, because a hook that deactivates more objects appends to this list and may
        // move its storage. If this call filled slots 0 to 2, the nested one works from slot 3 and
        // shrinks the list back to 3 when done.
        GameObject* o = m_deactivating[at];
        if (o->m_active_in_hierarchy)
            continue; // reactivated by an earlier hook
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            // Sequences stop for disabled components as well, not just for live ones. Switching
            // off a single component, in OnComponentEnabledChanged, calls no such stop.
            m_scheduler.StopAllOwnedBy(c);
            if (c->m_live) {
                c->m_live = false;
                c->OnDisable();
            }
        }
    }
    m_deactivating.resize(first);
}

void World::OnReparented(GameObject* object) {
    m_tick_list_stale = true; // the tick order follows the tree
    const bool parent_active = !object->m_parent || object->m_parent->m_active_in_hierarchy;
    const bool now_active = parent_active && object->m_active_self;
    // The object's flag still tells its state under the old parent. Equal values mean the move
    // changes nothing for the hooks, so an active object moved between active parents is neither
    // disabled nor enabled again.
    if (now_active == object->m_active_in_hierarchy || object->m_destroyed || m_building)
        return;
    if (now_active)
        OnActivated(object);
    else
        DeactivateSubtree(object);
}

void World::OnComponentEnabledChanged(Component* c) {
    // A component not yet created is left alone: its first activation reads m_enabled and does the
    // rest.
    if (m_building || !c->m_created || c->IsDestroyed() || !c->m_game_object->ActiveInHierarchy())
        return;
    if (c->m_enabled) {
        ActivateComponent(c);
    } else if (c->m_live) {
        c->m_live = false;
        m_tick_list_stale = true;
        c->OnDisable();
    }
}

void World::OnComponentAttached(Component* c) {
    if (!m_building && c->m_game_object->ActiveInHierarchy())
        ActivateComponent(c);
}

void World::RunPendingStarts() {
    while (!m_pending_starts.empty()) {
        m_pending_swap.clear();
        // Start may activate more components, which append to m_pending_starts. Walking a
        // swapped-out list keeps that from breaking the loop, and the outer loop then starts the
        // newcomers in the same call.
        std::swap(m_pending_swap, m_pending_starts);
        for (Component* c : m_pending_swap) {
            // Cleared before the tests, so that a component dropped here for not being live can
            // queue again when it is next enabled.
            c->m_start_pending = false;
            if (c->m_started || !c->m_live || c->IsDestroyed())
                continue;
            c->m_started = true;
            m_tick_list_stale = true;
            c->Start();
        }
    }
}

// --- Scene build and load ---

void World::BeginSceneBuild() {
    // Until EndSceneBuild, created objects are flagged inactive, and attaching, enabling,
    // activating or reparenting runs no hooks.
    m_building = true;
}

void World::AddBuiltRoot(std::unique_ptr<GameObject> root) {
    m_tick_list_stale = true;
    m_scene_roots.push_back(std::move(root));
}

void World::AddTemplateRoot(std::unique_ptr<GameObject> root) {
    ForEachInTree(root.get(), [](GameObject* o) { o->m_template = true; });
    m_template_roots.push_back(std::move(root));
}

void World::EndSceneBuild(bool activate) {
    m_building = false;
    if (!activate)
        return;
    // Every object of the scene exists and is flagged before the first hook runs.
    std::vector<GameObject*> roots;
    for (const auto& root : m_scene_roots)
        roots.push_back(root.get());
    for (GameObject* root : roots)
        SetHierarchyFlags(root, true);
    // Done before any hook can deactivate something, so the list has its room from the start.
    MakeRoomForDeactivations();
    // Prepare reaches every component of the scene, inactive ones included, before the first
    // OnCreate.
    for (GameObject* root : roots)
        Prepare(root);
    // NOTE: the snapshot keeps the order when a hook moves its root to the persistent ones.
    for (GameObject* root : roots)
        RunActivationHooks(root);
}

// Switching off any part of the scenes, the persistent objects' included, reuses this room.
void World::MakeRoomForDeactivations() {
    size_t objects = 0;
    for (const auto* roots : {&m_scene_roots, &m_persistent_roots})
        for (const auto& root : *roots)
            ForEachInTree(root.get(), [&objects](GameObject*) { ++objects; });
    m_deactivating.reserve(objects);
}

void World::Prepare(GameObject* object) {
    for (const auto& component : object->m_components)
        component->Prepare();
    for (const auto& child : object->m_children)
        Prepare(child.get());
}

void World::LoadScene(int index) {
    // Only notes the request, since the caller may be a component in the list being ticked and an
    // unload frees objects at once. Frame loads before its ticks. Of several requests in one frame
    // the last one counts.
    m_load_requested = true;
    m_requested_index = index;
    m_requested_file.clear();
}

void World::LoadSceneFile(const std::string& file) {
    m_load_requested = true;
    m_requested_index = -1;
    m_requested_file = file;
}

void World::ReloadScene() {
    if (m_active_index >= 0)
        LoadScene(m_active_index);
    else
        LoadSceneFile(m_active_file);
}

bool World::LoadSceneNow(int index) {
    if (index < 0 || index >= static_cast<int>(m_scene_list.size())) {
        Log::Error(NotInSceneList(index, m_scene_list.size()));
        return false;
    }
    m_requested_index = index;
    m_requested_file = m_scene_list[index].file;
    // This also withdraws a load requested earlier but not yet done, as ProcessSceneLoad clears
    // the request.
    ProcessSceneLoad();
    return !m_load_failed;
}

bool World::LoadSceneFileNow(const std::string& file) {
    m_requested_index = -1;
    m_requested_file = file;
    ProcessSceneLoad();
    return !m_load_failed;
}

void World::UnloadScene() {
    // Systems hear of the unload first, while the scene's objects still exist and none of the
    // unload's hooks has run.
    for (WorldSystem* system : m_systems)
        system->OnSceneUnloading();
    for (auto& root : m_scene_roots)
        if (!root->m_destroyed)
            Destroy(root.get());
    FlushDestroyed();
    m_template_roots.clear();
}

void World::ProcessSceneLoad() {
    // Cleared before the load, so that a hook of the new scene can request another one; that
    // request stays for the next frame.
    m_load_requested = false;
    m_load_failed = false;
    if (m_requested_index >= 0) {
        // Checked before anything is unloaded, so a wrong index leaves the current scene running.
        if (m_requested_index >= static_cast<int>(m_scene_list.size())) {
            Log::Error(NotInSceneList(m_requested_index, m_scene_list.size()));
            return;
        }
        m_requested_file = m_scene_list[m_requested_index].file;
    }
    UnloadScene();
    // Each scene's physics starts on the beat of its first frame, so a level plays alike reached
    // by play or opened on its own.
    m_physics_accumulator = 0.0;
    m_active_index = m_requested_index;
    m_active_file = m_requested_file;
    // By now the old scene is gone, so a failed build ends the game with exit code 2, and
    // sceneLoaded is not raised.
    if (!m_builder || !m_builder(*this, m_active_file)) {
        m_load_failed = true;
        Quit(2);
        return;
    }
    sceneLoaded.Raise(m_active_index);
}

// --- Frame ---

void World::AddSystem(WorldSystem* system) {
    UNIPEDE_ASSERT(system && std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end());
    m_systems.push_back(system);
    // Lower priorities run first, and equal ones keep the order in which they were added: 10, 0,
    // 10 becomes 0, then the first 10, then the second.
    std::stable_sort(m_systems.begin(), m_systems.end(),
                     [](WorldSystem* a, WorldSystem* b) { return a->Priority() < b->Priority(); });
}

void World::RemoveSystem(WorldSystem* system) {
    std::erase(m_systems, system);
}

void World::Quit(int exit_code) {
    m_quit_requested = true;
    m_exit_code = exit_code;
}

void World::CollectLive(GameObject* object, std::vector<Component*>& out) const {
    // An inactive object has no active descendants, so the whole branch can be skipped.
    if (!object->ActiveInHierarchy())
        return;
    for (auto& c : object->m_components)
        if (c->m_live && c->m_started && !(c->m_update_empty && c->m_fixed_update_empty))
            out.push_back(c.get());
    for (auto& child : object->m_children)
        CollectLive(child.get(), out);
}

void World::CollectLive(std::vector<Component*>& out) {
    // Rebuilt only after something changed which components are live and started, or their order.
    if (!m_tick_list_stale)
        return;
    // Changes made during a tick loop only set this flag. The list itself is rebuilt between
    // loops, so a loop never has its list altered under it by a newly enabled component.
    m_tick_list_stale = false;
    out.clear();
    for (const auto* roots : {&m_scene_roots, &m_persistent_roots})
        for (const auto& root : *roots)
            CollectLive(root.get(), out);
}

void World::DropIfTickless(const Component& c) {
    if (c.m_update_empty && c.m_fixed_update_empty)
        m_tick_list_stale = true;
}

// Needed although the list holds live components only: a tick may disable or destroy one that
// comes later in the same list.
bool World::Ticks(const Component& c) {
    // IsDestroyed, read in place: the tick loops ask every component twice a frame.
    return c.m_live && !c.m_destroyed && !c.m_game_object->m_destroyed;
}

int World::PhysicsSteps() {
    // Time left over carries into the next frame. With a fixed step of 0.02 s, a frame of 0.05 s
    // takes two steps and leaves 0.01, which StepFraction reports as 0.5.
    m_physics_accumulator += Time::DeltaTime();
    int steps = 0;
    // The small tolerance takes a step that rounding left just short. The remainder can then fall
    // slightly below zero, which StepFraction clamps to 0.
    for (; m_physics_accumulator >= Time::FIXED_DELTA - 1e-7; ++steps) {
        m_physics_accumulator -= Time::FIXED_DELTA;
        // Repeated in each step, so that a component enabled in one step has had its Start before
        // the FixedUpdate of the next.
        RunPendingStarts();
        Time::BeginPhysicsTick();
        CollectLive(m_tick_list);
        for (Component* c : m_tick_list)
            if (Ticks(*c) && !c->m_fixed_update_empty) {
                c->FixedUpdate();
                DropIfTickless(*c);
            }
        // The systems step after all FixedUpdate calls, so they work with what the components set
        // in this same step.
        for (WorldSystem* system : m_systems)
            system->PhysicsStep(Time::FIXED_DELTA);
        Time::EndPhysicsTick();
    }
    return steps;
}

float World::StepFraction() const {
    return Mathf::Clamp01(static_cast<float>(m_physics_accumulator / Time::FIXED_DELTA));
}

void World::Frame(float real_delta) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point frame_start = Clock::now();
    if (m_load_requested) {
        m_scheduler.SetDeferWaits(true);
        ProcessSceneLoad();
        m_scheduler.SetDeferWaits(false);
    }
    Time::BeginFrame(real_delta);
    RunPendingStarts();
    const Clock::time_point physics_start = Clock::now();
    const int physics_steps = PhysicsSteps();
    const Clock::duration physics_time = Clock::now() - physics_start;
    if (m_input_reader)
        m_input_reader();
    MainThread::DeliverDue();
    // Work delivered just above may have enabled components; they get their Start here and their
    // first Update in this same frame.
    RunPendingStarts();
    CollectLive(m_tick_list);
    for (Component* c : m_tick_list)
        if (Ticks(*c) && !c->m_update_empty) {
            c->Update();
            DropIfTickless(*c);
        }
    // Sequences waiting for a frame or a time resume after every Update and before the systems'
    // LateUpdate, which thus sees what both have changed.
    m_scheduler.ResumeFrameWaits(Time::FrameCount(), Time::TimeSinceStartPrecise());
    RunPendingStarts();
    for (WorldSystem* system : m_systems)
        system->LateUpdate(Time::DeltaTime());
    if (m_rendering) {
        RunPendingStarts();
        for (WorldSystem* system : m_systems)
            system->Render();
    }
    m_scheduler.ResumeEndOfFrame(Time::FrameCount());
    // Comes after the last loop of the frame, because objects destroyed during it are still in the
    // tick list and must stay in memory until nothing walks that list.
    FlushDestroyed();
    using Seconds = std::chrono::duration<double>;
    FrameTimings::Record(Seconds(Clock::now() - frame_start).count(), Seconds(physics_time).count(),
                         physics_steps);
}
