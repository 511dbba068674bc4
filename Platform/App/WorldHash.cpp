/*
 * Walks the scene's trees and then the persistent ones, depth first, feeding their state into one
 * running hash whose result depends on the order.
 */
#include "Platform/App/WorldHash.h"

#include <cstring>

#include "Platform/Core/World.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace {
// FNV-1a over the bytes of each value.
class Hasher {
public:
    // Hashes the stored bits, so 0.0 and -0.0 count as different. Unsigned overflow in the
    // multiplication wraps, as FNV-1a needs.
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes)
            m_hash = (m_hash ^ byte) * 1099511628211ull;
    }
    // Taken by component, so that padding bytes could not get in.
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    uint64_t Value() const { return m_hash; }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

void AddTree(Hasher& hasher, const GameObject& object) {
    // A destroyed object drops its whole subtree; an inactive one is still hashed, flag included.
    if (object.IsDestroyed())
        return;
    hasher.Add(object.ActiveInHierarchy());
    hasher.Add(object.LocalPosition());
    const Rotation rotation = object.LocalRotation();
    hasher.Add(rotation.x);
    hasher.Add(rotation.y);
    hasher.Add(rotation.z);
    hasher.Add(rotation.w);
    hasher.Add(object.LocalScale());
    if (const Rigidbody2D* body = object.GetComponent<Rigidbody2D>()) {
        hasher.Add(Vector3(body->Velocity()));
        hasher.Add(body->AngularVelocity());
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        AddTree(hasher, *object.Child(i));
}
} // namespace

uint64_t HashOfWorld(const World& world) {
    Hasher hasher;
    // A world with no roots gives the hasher's starting value.
    for (const auto* roots : {&world.SceneRoots(), &world.PersistentRoots()})
        for (const auto& root : *roots)
            AddTree(hasher, *root);
    return hasher.Value();
}
