#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Core/Asset.h"
#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Curve.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/KeyCode.h"
#include "Platform/Core/Layers.h"
#include "Platform/Core/Vector.h"

// What a registered field holds; the scene loader parses and the dump writes each kind.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Color,
    Curve,
    KeyCode,
    LayerMask,
    Enum,
    // A Ref<GameObject>; a Ref to anything else is of kind Component and carries ref_ops.
    Object,
    ObjectList,
    Component,
    ComponentList,
    // A plain pointer to a class derived from Asset; the field does not own it.
    Asset,
    FloatList,
    StringList,
    Vector2List,
    Vector3List,
    Sequence,
    Binding,
    BindingList,
};

// Type-erased access to a Ref<T> field or a std::vector<Ref<T>> field of components.
struct ComponentRefOps {
    const char* target_type; // the C++ type referred to, for messages
    // True when the component can be cast to the target type; false for null.
    bool (*accepts)(Component*);
    // A component of the wrong type is cast to null before it is stored, so call accepts first to
    // tell a mismatch from an empty reference.
    void (*assign)(void* field, Component* target);
    Component* (*read)(const void* field);
    // This and the entries below expect a list field, while assign and read expect a single Ref.
    // The pointer is cast without a check, so the field's kind must decide which group is used.
    void (*clear)(void* list);
    void (*push)(void* list, Component* target);
    size_t (*size)(const void* list);
    Component* (*at)(const void* list, size_t index);
    // Neither this nor at checks the index; it must be below size.
    void (*set_at)(void* list, size_t index, Component* target);
};

// One registered field. The address closure gives an untyped pointer, and kind, together with
// enum_type, asset_type or ref_ops where they apply, tells what it points to.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    bool optional = false; // a reference that may be empty
    bool state = false;    // run-time state: dumped, never read from scene data
    // Stays typeid(void) unless kind is Enum; otherwise it is the key for
    // ComponentRegistry::FindEnum.
    std::type_index enum_type = typeid(void);
    std::string asset_type; // for Asset fields
    // Set only for the Component and ComponentList kinds, null for the others. It points to a
    // static table, so copies of this struct can share it.
    const ComponentRefOps* ref_ops = nullptr;
    std::function<void*(Component&)> address;
    // Copies the field from the second component to the first. Empty for run-time state and for
    // types that cannot be copy-assigned, so test it before calling.
    std::function<void(Component&, const Component&)> copy;
};

struct EnumInfo {
    std::string name;
    // Pairs of text and value, in the order given at registration.
    std::vector<std::pair<std::string, int>> values;
};

enum class ArgumentKind { None, Float, Int, Bool, String, Asset, Enum };

// The optional argument of an operation bound by scene data (button handlers, animation events).
struct OperationArgument {
    ArgumentKind kind = ArgumentKind::None;
    float number = 0.0f;
    int integer = 0; // also an enumeration's value
    bool flag = false;
    std::string text;
    const Asset* asset = nullptr;
    std::type_index enum_type = typeid(void);
};

// A public operation of a component, bound by scene data (a button's press, an animation event).
struct OperationBinding {
    Ref<Component> target;
    // Kept as a name and looked up at each Invoke, so a misspelt one shows no error there.
    std::string operation;
    OperationArgument argument;
    // Calls the operation; does nothing when the target is gone.
    void Invoke() const;
};

// Operations may share a name (overloads) when their arguments differ in kind or enumeration.
struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::string asset_type;
    std::type_index enum_type = typeid(void);
    std::function<void(Component&, const OperationArgument&)> call;

    // Whether this overload takes an argument of that kind (and enumeration).
    bool Takes(const OperationArgument& given) const {
        return argument == given.kind && (argument != ArgumentKind::Enum || enum_type == given.enum_type);
    }
};

// What a validator knows of the scene being loaded.
struct SceneContext {
    int index = -1;      // in the scene list; -1 for a scene opened from a file
    int scene_count = 0; // entries of the scene list
};

// Errors of a broken invariant found by a component's validator: field and message.
struct ValidationErrors {
    SceneContext scene;
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::pair<std::string, std::string>> warnings;
    void Add(std::string field, std::string message) {
        entries.emplace_back(std::move(field), std::move(message));
    }
    // Logged with the file, object and field; the scene still loads.
    void Warn(std::string field, std::string message) {
        warnings.emplace_back(std::move(field), std::move(message));
    }
};

// Another component that a type reads on its own object without checking for it.
struct ComponentRequirement {
    std::type_index type;
    bool (*present)(const GameObject&);
};

// A registered component type: its definition, filled from scene data.
struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    bool (*is_instance)(const Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<std::function<void(const Component&, ValidationErrors&)>> validators;
    std::vector<ComponentRequirement> requirements;
    std::vector<std::type_index> bases;
    bool resolved = false;

    const FieldInfo* FindField(std::string_view field_name) const;
    // The first operation of that name, whatever its argument.
    const OperationInfo* FindOperation(std::string_view operation_name) const;
    // The overload of that name that takes the argument; nullptr when none does.
    const OperationInfo* FindOperation(std::string_view operation_name,
                                       const OperationArgument& argument) const;
};

// A name that scene data may use for a component reference's type: a component type, a base
// class or an interface.
struct TypeMatcher {
    std::string name;
    bool (*is_instance)(const Component*);
};

// Static front to the tables of registered types. Registration goes in through the templates,
// which erase the C++ type and pass plain records to AddType, AddMatcher and AddEnumInfo.
class ComponentRegistry {
public:
    template <typename T>
    static bool Add(const char* name, void (*describe)(TypeBuilder<T>&));
    template <typename I>
    static bool AddInterface(const char* name) {
        // The interface need not derive from Component: dynamic_cast goes across from the actual
        // object to any public base it has.
        AddMatcher({name, [](const Component* c) { return dynamic_cast<const I*>(c) != nullptr; }});
        return true;
    }
    template <typename E>
    static bool AddEnum(const char* name, std::vector<std::pair<std::string, E>> values) {
        // Values are stored as int, so an enumeration of another size is refused at compile time.
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int));
        EnumInfo info{name, {}};
        for (auto& [text, value] : values)
            info.values.emplace_back(text, static_cast<int>(value));
        AddEnumInfo(typeid(E), std::move(info));
        return true;
    }

    static const ComponentTypeInfo* Find(std::string_view name);
    static const ComponentTypeInfo* Find(std::type_index type);
    // typeid of a reference to a polymorphic class gives the object's actual class, so a derived
    // component finds its own entry and not that of Component.
    static const ComponentTypeInfo* Find(const Component& component) { return Find(typeid(component)); }
    static const TypeMatcher* FindMatcher(std::string_view name);
    static const EnumInfo* FindEnum(std::type_index type);
    static std::vector<const ComponentTypeInfo*> All();

    static void AddType(ComponentTypeInfo info);
    static void AddMatcher(TypeMatcher matcher);
    static void AddEnumInfo(std::type_index type, EnumInfo info);

private:
    static void Resolve(ComponentTypeInfo& info);
};

namespace registry_detail {
// These traits recognise Ref<V> and std::vector<Ref<V>> and expose V as Target, which Describe
// needs to pick the right ComponentRefOps.
template <typename V>
struct IsRef : std::false_type {};
template <typename V>
struct IsRefVector : std::false_type {};
template <typename V>
struct IsRefVector<std::vector<Ref<V>>> : std::true_type {
    using Target = V;
};
template <typename V>
struct IsRef<Ref<V>> : std::true_type {
    using Target = V;
};

// One table for each target type U, built on first use and kept for the run, so the returned
// pointer stays valid. The lambdas capture nothing, which lets them convert to plain function
// pointers.
template <typename U>
const ComponentRefOps* RefOpsFor() {
    static const ComponentRefOps ops{
        typeid(U).name(),
        [](Component* c) { return dynamic_cast<U*>(c) != nullptr; },
        [](void* f, Component* c) { *static_cast<Ref<U>*>(f) = Ref<U>(dynamic_cast<U*>(c)); },
        [](const void* f) { return dynamic_cast<Component*>(static_cast<const Ref<U>*>(f)->Get()); },
        [](void* l) { static_cast<std::vector<Ref<U>>*>(l)->clear(); },
        [](void* l, Component* c) {
            static_cast<std::vector<Ref<U>>*>(l)->emplace_back(dynamic_cast<U*>(c));
        },
        [](const void* l) { return static_cast<const std::vector<Ref<U>>*>(l)->size(); },
        [](const void* l, size_t i) {
            // The cast back is dynamic because U may be an interface with no static path to
            // Component; an empty reference gives null.
            return dynamic_cast<Component*>((*static_cast<const std::vector<Ref<U>>*>(l))[i].Get());
        },
        [](void* l, size_t i, Component* c) {
            (*static_cast<std::vector<Ref<U>>*>(l))[i] = Ref<U>(dynamic_cast<U*>(c));
        },
    };
    return &ops;
}

// Fills kind (and the kind's extras) for a field of C++ type V.
template <typename V>
void Describe(FieldInfo& f) {
    using namespace std;
    // Order matters in this chain: Ref<GameObject> also satisfies IsRef, and a vector of them
    // satisfies IsRefVector, so the exact GameObject tests must come before those general ones or
    // the fields would be taken for component references.
    if constexpr (is_same_v<V, bool>)
        f.kind = FieldKind::Bool;
    else if constexpr (is_same_v<V, int>)
        f.kind = FieldKind::Int;
    else if constexpr (is_same_v<V, float>)
        f.kind = FieldKind::Float;
    else if constexpr (is_same_v<V, string>)
        f.kind = FieldKind::String;
    else if constexpr (is_same_v<V, Vector2>)
        f.kind = FieldKind::Vector2;
    else if constexpr (is_same_v<V, Vector3>)
        f.kind = FieldKind::Vector3;
    else if constexpr (is_same_v<V, Color>)
        f.kind = FieldKind::Color;
    else if constexpr (is_same_v<V, Curve>)
        f.kind = FieldKind::Curve;
    else if constexpr (is_same_v<V, KeyCode>)
        f.kind = FieldKind::KeyCode;
    else if constexpr (is_same_v<V, LayerMask>)
        f.kind = FieldKind::LayerMask;
    else if constexpr (is_same_v<V, SequenceHandle>)
        f.kind = FieldKind::Sequence;
    else if constexpr (is_same_v<V, OperationBinding>)
        f.kind = FieldKind::Binding;
    else if constexpr (is_same_v<V, vector<OperationBinding>>)
        f.kind = FieldKind::BindingList;
    else if constexpr (is_enum_v<V>) {
        static_assert(sizeof(V) == sizeof(int), "enumerations in scene data are int-sized");
        f.kind = FieldKind::Enum;
        // The type is kept because the kind alone cannot tell one enumeration from another.
        f.enum_type = typeid(V);
    } else if constexpr (is_same_v<V, Ref<GameObject>>)
        f.kind = FieldKind::Object;
    else if constexpr (is_same_v<V, vector<Ref<GameObject>>>)
        f.kind = FieldKind::ObjectList;
    else if constexpr (IsRef<V>::value) {
        f.kind = FieldKind::Component;
        f.ref_ops = RefOpsFor<typename IsRef<V>::Target>();
    } else if constexpr (is_same_v<V, vector<float>>)
        f.kind = FieldKind::FloatList;
    else if constexpr (is_same_v<V, vector<string>>)
        f.kind = FieldKind::StringList;
    else if constexpr (is_same_v<V, vector<Vector2>>)
        f.kind = FieldKind::Vector2List;
    else if constexpr (is_same_v<V, vector<Vector3>>)
        f.kind = FieldKind::Vector3List;
    else if constexpr (IsRefVector<V>::value) {
        f.kind = FieldKind::ComponentList;
        f.ref_ops = RefOpsFor<typename IsRefVector<V>::Target>();
    } else if constexpr (is_pointer_v<V> && is_base_of_v<Asset, remove_cv_t<remove_pointer_t<V>>>) {
        // Takes pointers to const and non-const alike: const AudioClip* is stripped to AudioClip,
        // whose ASSET_TYPE becomes the asset_type.
        f.kind = FieldKind::Asset;
        f.asset_type = remove_cv_t<remove_pointer_t<V>>::ASSET_TYPE;
    } else
        static_assert(sizeof(V) == 0, "this field type cannot be registered");
}
} // namespace registry_detail

// Describes component type T: its scene-data fields (with the constructor's defaults), the
// references that may be empty, run-time state, bindable operations and invariants.
template <typename T>
class TypeBuilder {
public:
    // Keeps a reference to info, so the builder must not outlive it; Add uses it only while
    // describe runs.
    explicit TypeBuilder(ComponentTypeInfo& info) : m_info(info) {}

    // Scene data; a reference field is required.
    template <typename V, typename C>
    TypeBuilder& Field(const char* name, V C::*member) {
        return Add(name, member, false, false);
    }
    // A reference that the game's rules allow to be empty.
    template <typename V, typename C>
    TypeBuilder& Optional(const char* name, V C::*member) {
        return Add(name, member, true, false);
    }
    // Run-time state, shown in dumps only.
    template <typename V, typename C>
    TypeBuilder& State(const char* name, V C::*member) {
        return Add(name, member, true, true);
    }
    // Inherits the fields, operations and invariants of a registered base class.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        m_info.bases.emplace_back(typeid(B));
        return *this;
    }
    template <typename C>
    TypeBuilder& Operation(const char* name, void (C::*fn)()) {
        return AddOperation(name, ArgumentKind::None, [fn](T& t, const OperationArgument&) { (t.*fn)(); });
    }
    template <typename C>
    TypeBuilder& Operation(const char* name, void (C::*fn)(float)) {
        return AddOperation(name, ArgumentKind::Float,
                            [fn](T& t, const OperationArgument& a) { (t.*fn)(a.number); });
    }
    template <typename C>
    TypeBuilder& Operation(const char* name, void (C::*fn)(int)) {
        return AddOperation(name, ArgumentKind::Int,
                            [fn](T& t, const OperationArgument& a) { (t.*fn)(a.integer); });
    }
    template <typename C>
    TypeBuilder& Operation(const char* name, void (C::*fn)(bool)) {
        return AddOperation(name, ArgumentKind::Bool,
                            [fn](T& t, const OperationArgument& a) { (t.*fn)(a.flag); });
    }
    // A text taken by value or by const reference.
    template <typename C, typename S>
    requires std::is_same_v<std::remove_cvref_t<S>, std::string> TypeBuilder& Operation(const char* name,
                                                                                        void (C::*fn)(S)) {
        return AddOperation(name, ArgumentKind::String,
                            [fn](T& t, const OperationArgument& a) { (t.*fn)(a.text); });
    }
    // A scene object argument, which scene data cannot give (an animation event holds no reference
    // into the scene): bound without an argument, the operation is called with none.
    template <typename C>
    TypeBuilder& Operation(const char* name, void (C::*fn)(GameObject*)) {
        return AddOperation(name, ArgumentKind::None,
                            [fn](T& t, const OperationArgument&) { (t.*fn)(nullptr); });
    }
    // An enumeration argument; its type must be registered with ComponentRegistry::AddEnum. For an
    // overloaded operation, pick the overload with a cast to its member-function type.
    template <typename C, typename E>
    requires std::is_enum_v<E> TypeBuilder& Operation(const char* name, void (C::*fn)(E)) {
        static_assert(sizeof(E) == sizeof(int), "enumerations in scene data are int-sized");
        AddOperation(name, ArgumentKind::Enum,
                     [fn](T& t, const OperationArgument& a) { (t.*fn)(static_cast<E>(a.integer)); });
        m_info.operations.back().enum_type = typeid(E);
        return *this;
    }
    template <typename C, typename A>
    TypeBuilder& Operation(const char* name, void (C::*fn)(const A*)) {
        static_assert(std::is_base_of_v<Asset, A>);
        AddOperation(name, ArgumentKind::Asset,
                     [fn](T& t, const OperationArgument& a) { (t.*fn)(static_cast<const A*>(a.asset)); });
        m_info.operations.back().asset_type = A::ASSET_TYPE;
        return *this;
    }
    // A component of type U on the same object, which this type uses without checking: an object
    // without one is refused at load.
    template <typename U>
    TypeBuilder& Requires() {
        m_info.requirements.push_back(
            {typeid(U), [](const GameObject& object) { return object.GetComponent<U>() != nullptr; }});
        return *this;
    }
    // An invariant of the game's rules, checked at load.
    TypeBuilder& Validate(std::function<void(const T&, ValidationErrors&)> check) {
        m_info.validators.push_back(
            [check](const Component& c, ValidationErrors& e) { check(static_cast<const T&>(c), e); });
        return *this;
    }

private:
    template <typename V, typename C>
    TypeBuilder& Add(const char* name, V C::*member, bool optional, bool state) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        registry_detail::Describe<V>(f);
        f.optional = optional;
        f.state = state;
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (std::is_copy_assignable_v<V>) {
            if (!state)
                f.copy = [member](Component& d, const Component& s) {
                    static_cast<T&>(d).*member = static_cast<const T&>(s).*member;
                };
        }
        m_info.fields.push_back(std::move(f));
        return *this;
    }
    TypeBuilder& AddOperation(const char* name, ArgumentKind kind,
                              std::function<void(T&, const OperationArgument&)> fn) {
        OperationInfo op;
        op.name = name;
        op.argument = kind;
        op.call = [fn](Component& c, const OperationArgument& a) { fn(static_cast<T&>(c), a); };
        m_info.operations.push_back(std::move(op));
        return *this;
    }

    ComponentTypeInfo& m_info;
};

// Runs describe at once on a local description, then moves the finished result into the registry.
// It returns true so that a static bool's initializer can carry out the registration before main
// code asks for the type.
template <typename T>
bool ComponentRegistry::Add(const char* name, void (*describe)(TypeBuilder<T>&)) {
    ComponentTypeInfo info;
    info.name = name;
    info.type = typeid(T);
    // new T() would not compile for an abstract class, so create is left empty there.
    if constexpr (!std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.is_instance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    TypeBuilder<T> builder(info);
    describe(builder);
    AddType(std::move(info));
    return true;
}

// In the component's source file, followed by the body of Describe: `{ r.Field(...); }`.
#define REGISTER_COMPONENT(Type)                                                                             \
    const bool Type::s_registered = ComponentRegistry::Add<Type>(#Type, &Type::Describe);                    \
    void Type::Describe([[maybe_unused]] TypeBuilder<Type>& r)

// Lets scene data name an interface or abstract base as a reference's type.
#define REGISTER_INTERFACE(Type)                                                                             \
    [[maybe_unused]] static const bool s_interface_##Type = ComponentRegistry::AddInterface<Type>(#Type)
