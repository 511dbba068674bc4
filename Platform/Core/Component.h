#pragma once
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Core/Sequence.h"

class GameObject;
template <typename T>
class TypeBuilder;
class Collider2D;
struct Collision2D;

// A behaviour attached to one scene object. Hooks are called by the world at the moments of
// the frame; all are empty by default. A component accepts calls before its own OnCreate.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_game_object; }
    bool IsEnabled() const { return m_enabled; }
    // Disabling calls OnDisable and stops the ticks; it does not stop sequences.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const;
    // Its OnTriggerStay is the empty one, as known once that has run: physics stops sending stays
    // where no one hears them.
    bool TriggerStayIsEmpty() const { return m_trigger_stay_empty; }
    // The registered type name ("Legs"), or "" for an unregistered type.
    const std::string& TypeName() const;

    // Starts a timed sequence owned by this component; its first step runs at once. On an
    // inactive object it starts nothing, warns and returns an empty handle.
    SequenceHandle StartSequence(Sequence sequence);
    // Stops a sequence; an empty or stale handle does nothing.
    void StopSequence(SequenceHandle handle);
    // Whether the sequence has neither ended nor been stopped (one that ended in its first step is not).
    bool IsSequenceRunning(SequenceHandle handle) const;
    void StopAllSequences();

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool include_inactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool include_inactive = false) const;

    // Hooks.
    // At the load of its scene, before any other hook, whether its object is active or not: makes
    // the room it needs later, so that switching it on allocates nothing.
    virtual void Prepare() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty ticks note that they are empty: the world calls them no more.
    virtual void Update() { m_update_empty = true; }
    virtual void FixedUpdate() { m_fixed_update_empty = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerStay(Collider2D&) { m_trigger_stay_empty = true; }
    virtual void OnTriggerExit(Collider2D&) {}
    virtual void OnCollisionEnter(const Collision2D&) {}

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;

    GameObject* m_game_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_live = false; // OnEnable ran and OnDisable has not since
    bool m_started = false;
    bool m_start_pending = false;
    bool m_destroyed = false;
    bool m_update_empty = false;
    bool m_fixed_update_empty = false;
    bool m_trigger_stay_empty = false;
    uint32_t m_sequence_count = 0;
};

// Inside a component class: declares its registration (fields may stay private).
#define DECLARE_COMPONENT(Type)                                                                              \
    friend class TypeBuilder<Type>;                                                                          \
    static void Describe(TypeBuilder<Type>& r);                                                              \
    static const bool s_registered
