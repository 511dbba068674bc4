/*
 * Implements a scene tree in which a parent owns its children and each object stores its transform
 * relative to its parent. World poses aren't cached: reading one walks up the parent chain, and
 * writing one converts it to local values first. Writes to the transform stamp the object from a
 * shared counter, so readers can detect a change by comparing numbers. Changes of activation,
 * parent or components are also reported to the World.
 */
#include "Platform/Core/GameObject.h"

#include <algorithm>

#include "Platform/Core/World.h"

namespace {
// One counter serves all objects, so a new stamp is larger than any earlier one, and the maximum
// that TransformStamp takes along a parent chain rises when any link is written.
uint64_t g_transform_clock = 0;
uint64_t g_hierarchy_clock = 0;
uint64_t g_component_clock = 0;
} // namespace

uint64_t GameObject::HierarchyStamp() {
    return g_hierarchy_clock;
}

uint64_t GameObject::ComponentStamp() {
    return g_component_clock;
}

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then own components, so nothing outlives what it points at.
    m_children.clear();
    m_components.clear();
}

bool GameObject::IsPersistent() const {
    const GameObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_persistent_root;
}

void GameObject::SetActive(bool active) {
    if (m_active_self == active)
        return;
    m_active_self = active;
    if (m_destroyed || !World::Exists())
        return;
    // Under an inactive parent the object stays inactive whatever its own flag says, so just the
    // flag is kept and the world isn't told.
    const bool parent_active = !m_parent || m_parent->m_active_in_hierarchy;
    if (!parent_active || m_template)
        return;
    if (active)
        World::Current().OnActivated(this);
    else
        World::Current().OnDeactivated(this);
}

void GameObject::MarkTransformChanged() {
    m_transform_stamp = ++g_transform_clock;
}

void GameObject::SetLocalPosition(Vector3 position) {
    m_local_position = position;
    MarkTransformChanged();
}

void GameObject::SetLocalRotation(Rotation rotation) {
    m_local_rotation = rotation.Normalized();
    MarkTransformChanged();
}

void GameObject::SetLocalScale(Vector3 scale) {
    m_local_scale = scale;
    MarkTransformChanged();
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    // The order is scale, rotate, translate: with scale 2, a counterclockwise quarter turn and
    // position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0) in
    // the parent's space.
    Vector3 p = m_local_rotation * Vector3::Scale(local, m_local_scale) + m_local_position;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 in_parent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = m_local_rotation.Inverse() * (in_parent - m_local_position);
    // An axis scaled to zero has lost its coordinate, so it yields 0 instead of a division by
    // zero.
    auto safe = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safe(unrotated.x, m_local_scale.x), safe(unrotated.y, m_local_scale.y),
            safe(unrotated.z, m_local_scale.z)};
}

Vector3 GameObject::Position() const {
    return m_parent ? m_parent->TransformPoint(m_local_position) : m_local_position;
}

void GameObject::SetPosition(Vector3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Rotation GameObject::GetRotation() const {
    return m_parent ? (m_parent->GetRotation() * m_local_rotation).Normalized() : m_local_rotation;
}

void GameObject::SetRotation(Rotation rotation) {
    SetLocalRotation(m_parent ? m_parent->GetRotation().Inverse() * rotation : rotation);
}

// Multiplies the scales axis by axis and ignores the rotations between them, so it is exact only
// while no rotated object sits under an unevenly scaled one.
Vector3 GameObject::LossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->LossyScale(), m_local_scale) : m_local_scale;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = m_parent; o; o = o->m_parent)
        if (o == ancestor)
            return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keep_world_position) {
    // Refusing a descendant as parent keeps the tree free of cycles, in which the walks up
    // m_parent would never end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this)))
        return;
    // The world pose must be read before detaching, because it depends on the old m_parent.
    const Vector3 world_position = Position();
    const Rotation world_rotation = GetRotation();
    const Vector3 world_scale = LossyScale();
    World& world = World::Current();
    std::unique_ptr<GameObject> self = m_parent ? DetachFromParent() : world.TakeRoot(this);
    if (!self)
        return;
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(std::move(self));
    else
        world.AddRoot(std::move(self));
    if (keep_world_position) {
        // m_parent is already the new parent here, so these setters convert into its space.
        SetPosition(world_position);
        SetRotation(world_rotation);
        const Vector3 parent_scale = parent ? parent->LossyScale() : Vector3(1, 1, 1);
        // A world scale of 6 under a parent scale of 2 gives a local 3; where the parent's scale
        // is 0, the world value is taken as it is.
        auto safe = [](float v, float s) { return s != 0.0f ? v / s : v; };
        m_local_scale = {safe(world_scale.x, parent_scale.x), safe(world_scale.y, parent_scale.y),
                         safe(world_scale.z, parent_scale.z)};
    }
    // The new chain may hold only older stamps, so a fresh one is needed even when the local
    // values were kept.
    MarkTransformChanged();
    ++g_hierarchy_clock;
    world.OnReparented(this);
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& siblings = m_parent->m_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end())
        return nullptr;
    // Ownership moves out before the erase, which would otherwise delete this object while its own
    // method runs.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

GameObject* GameObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : m_children) {
        if (child->m_name != head || child->m_destroyed)
            continue;
        if (slash == std::string_view::npos)
            return child.get();
        // Siblings may share a name: if the first "a" has no "b" below it, the search for "a/b"
        // goes on with the next "a".
        if (GameObject* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry are in place before the world hears of the component.
    raw->m_game_object = this;
    m_components.push_back(std::move(component));
    ++g_component_clock;
    if (World::Exists())
        World::Current().OnComponentAttached(raw);
}
