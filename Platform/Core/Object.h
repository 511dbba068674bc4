#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

// Base of scene objects and components: an identity that weak references can check.
class Object {
public:
    struct Anchor {
        Object* target;
    };

    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t InstanceId() const { return m_instance_id; }
    const std::shared_ptr<Anchor>& GetAnchor() const { return m_anchor; }

private:
    std::shared_ptr<Anchor> m_anchor;
    uint64_t m_instance_id;
};

// Weak reference to a scene object, a component or an interface of one: reads as empty once
// the target is gone, never dangles.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Set(other.Get());
    }

    T* Get() const { return m_anchor && m_anchor->target ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        m_anchor.reset();
        m_target = nullptr;
    }

private:
    void Set(T* target) {
        m_target = target;
        if (!target) {
            m_anchor.reset();
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>)
            m_anchor = static_cast<const Object*>(target)->GetAnchor();
        else
            m_anchor = dynamic_cast<const Object&>(*target).GetAnchor();
    }

    std::shared_ptr<Object::Anchor> m_anchor;
    T* m_target = nullptr;
};
