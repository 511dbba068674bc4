#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Rotation.h"

class World;

// A scene object: name, tag, layer, active flags, a transform and its components. Owned by its
// parent, or by the world as a root.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // 0..31; 8 is the ground layer.
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool ActiveSelf() const { return m_active_self; }
    bool ActiveInHierarchy() const { return m_active_in_hierarchy && !m_destroyed; }
    // Runs creation/enable hooks of the subtree on activation, disable hooks and sequence stops on
    // deactivation.
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyed; }
    bool IsPersistent() const;

    // Transform. Positions in world units, rotations as quaternions (degrees about z in 2D).
    Vector3 LocalPosition() const { return m_local_position; }
    void SetLocalPosition(Vector3 position);
    Rotation LocalRotation() const { return m_local_rotation; }
    void SetLocalRotation(Rotation rotation);
    Vector3 LocalScale() const { return m_local_scale; }
    void SetLocalScale(Vector3 scale);
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Rotation GetRotation() const;
    void SetRotation(Rotation rotation);
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 Up() const { return GetRotation() * Vector3(0, 1, 0); }
    Vector3 Right() const { return GetRotation() * Vector3(1, 0, 0); }
    // Changes when this object's or an ancestor's transform is written (physics reads it for
    // every body and collider each step, so it is inline).
    uint64_t TransformStamp() const {
        uint64_t stamp = 0;
        for (const GameObject* o = this; o; o = o->m_parent)
            stamp = o->m_transform_stamp > stamp ? o->m_transform_stamp : stamp;
        return stamp;
    }
    // Changes whenever any object of any world changes its parent.
    static uint64_t HierarchyStamp();
    // Changes whenever a component joins any object of any world.
    static uint64_t ComponentStamp();

    GameObject* Parent() const { return m_parent; }
    // Moves the object under parent (nullptr: a root of its scene), keeping its world pose by default.
    void SetParent(GameObject* parent, bool keep_world_position = true);
    // Room for one child more, so that one moved under it later allocates nothing (a Prepare hook's).
    void MakeRoomForChild() { m_children.reserve(m_children.size() + 1); }
    size_t ChildCount() const { return m_children.size(); }
    GameObject* Child(size_t index) const { return m_children[index].get(); }
    bool IsChildOf(const GameObject* ancestor) const;
    // Attaches a child while building a tree that is not in a world yet (loaders); no hooks run.
    void AdoptChild(std::unique_ptr<GameObject> child);
    // A descendant by a path of names joined with '/'.
    GameObject* Find(std::string_view path) const;
    // Names from the root, joined with '/'.
    std::string Path() const;

    // Components, in the order they were added.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    void AttachComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(size_t index) const { return m_components[index].get(); }

    // First component castable to T (a class or an interface), skipping destroyed ones.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->IsDestroyed())
                continue;
            if (T* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                out.push_back(t);
        }
    }
    // Self first, then children depth-first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !ActiveInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : m_children) {
            if (T* t = child->GetComponentInChildren<T>(include_inactive))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !ActiveInHierarchy())
            return;
        GetComponents<T>(out);
        for (const auto& child : m_children)
            child->GetComponentsInChildren<T>(out, include_inactive);
    }
    // Self first, then the ancestors.
    template <typename T>
    T* GetComponentInParent(bool include_inactive = false) const {
        for (const GameObject* o = this; o; o = o->m_parent) {
            if (!include_inactive && !o->ActiveInHierarchy())
                continue;
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }

private:
    friend class World;

    void MarkTransformChanged();
    std::unique_ptr<GameObject> DetachFromParent();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_active_self = true;
    bool m_active_in_hierarchy = false;
    bool m_destroyed = false;
    bool m_persistent_root = false;
    bool m_template = false;

    Vector3 m_local_position;
    Rotation m_local_rotation;
    Vector3 m_local_scale{1, 1, 1};
    uint64_t m_transform_stamp = 0;

    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <typename T>
T* Component::GetComponent() const {
    return m_game_object->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool include_inactive) const {
    return m_game_object->GetComponentInChildren<T>(include_inactive);
}
template <typename T>
T* Component::GetComponentInParent(bool include_inactive) const {
    return m_game_object->GetComponentInParent<T>(include_inactive);
}
