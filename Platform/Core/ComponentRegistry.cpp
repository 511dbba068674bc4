/*
 * Holds the tables that map type names and C++ types to component descriptions, matchers and
 * enumerations. Registration only stores entries; the first lookup of a type merges its bases'
 * fields, operations, validators and requirements into its own. A base must be registered before
 * that lookup, or its entries stay out. A binding is invoked through the same lookup, by the
 * target's run-time type and the argument given.
 */
#include "Platform/Core/ComponentRegistry.h"

#include <map>
#include <unordered_map>

namespace {
struct Tables {
    // std::map keeps All() in name order, so listings and errors read the same every run.
    std::map<std::string, ComponentTypeInfo, std::less<>> types;
    std::unordered_map<std::type_index, std::string> names;
    std::map<std::string, TypeMatcher, std::less<>> matchers;
    std::unordered_map<std::type_index, EnumInfo> enums;
};
// Built on first use, because registrations run while the static variables of other source files
// are initialised, in no fixed order between files.
Tables& Get() {
    static Tables tables;
    return tables;
}
} // namespace

const FieldInfo* ComponentTypeInfo::FindField(std::string_view field_name) const {
    for (const auto& f : fields)
        if (f.name == field_name)
            return &f;
    return nullptr;
}

const OperationInfo* ComponentTypeInfo::FindOperation(std::string_view operation_name) const {
    for (const auto& o : operations)
        if (o.name == operation_name)
            return &o;
    return nullptr;
}

// The kind must match exactly, without conversion: an Int argument does not select a Float
// overload.
const OperationInfo* ComponentTypeInfo::FindOperation(std::string_view operation_name,
                                                      const OperationArgument& argument) const {
    for (const auto& o : operations)
        if (o.name == operation_name && o.Takes(argument))
            return &o;
    return nullptr;
}

void ComponentRegistry::AddType(ComponentTypeInfo info) {
    Get().names[info.type] = info.name;
    AddMatcher({info.name, info.is_instance});
    std::string name = info.name;
    Get().types[name] = std::move(info);
}

void ComponentRegistry::AddMatcher(TypeMatcher matcher) {
    std::string name = matcher.name;
    Get().matchers[name] = std::move(matcher);
}

void ComponentRegistry::AddEnumInfo(std::type_index type, EnumInfo info) {
    Get().enums[type] = std::move(info);
}

void ComponentRegistry::Resolve(ComponentTypeInfo& info) {
    if (info.resolved)
        return;
    // Needed for more than speed: merging twice would repeat inherited entries. With x in the base
    // and y here, the first merge gives x, y; a second would give x, x, y.
    info.resolved = true;
    // Bases first, so fields appear in declaration order from the root class down.
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<std::function<void(const Component&, ValidationErrors&)>> validators;
    std::vector<ComponentRequirement> requirements;
    for (std::type_index base : info.bases) {
        auto name = Get().names.find(base);
        // An unregistered base adds nothing and raises no error.
        if (name == Get().names.end())
            continue;
        ComponentTypeInfo& base_info = Get().types.find(name->second)->second;
        Resolve(base_info);
        fields.insert(fields.end(), base_info.fields.begin(), base_info.fields.end());
        operations.insert(operations.end(), base_info.operations.begin(), base_info.operations.end());
        validators.insert(validators.end(), base_info.validators.begin(), base_info.validators.end());
        requirements.insert(requirements.end(), base_info.requirements.begin(), base_info.requirements.end());
    }
    // Own entries go last, and the name searches return the first match, so a base's entry is
    // found before one of the same name here.
    fields.insert(fields.end(), info.fields.begin(), info.fields.end());
    operations.insert(operations.end(), info.operations.begin(), info.operations.end());
    validators.insert(validators.end(), info.validators.begin(), info.validators.end());
    info.fields = std::move(fields);
    info.operations = std::move(operations);
    requirements.insert(requirements.end(), info.requirements.begin(), info.requirements.end());
    info.validators = std::move(validators);
    info.requirements = std::move(requirements);
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto it = Get().types.find(name);
    if (it == Get().types.end())
        return nullptr;
    Resolve(it->second);
    // std::map never moves its nodes, so this pointer stays valid as other types are added.
    return &it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) {
    auto it = Get().names.find(type);
    return it == Get().names.end() ? nullptr : Find(it->second);
}

const TypeMatcher* ComponentRegistry::FindMatcher(std::string_view name) {
    auto it = Get().matchers.find(name);
    return it == Get().matchers.end() ? nullptr : &it->second;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) {
    auto it = Get().enums.find(type);
    return it == Get().enums.end() ? nullptr : &it->second;
}

std::vector<const ComponentTypeInfo*> ComponentRegistry::All() {
    std::vector<const ComponentTypeInfo*> all;
    for (auto& [name, info] : Get().types) {
        Resolve(info);
        all.push_back(&info);
    }
    return all;
}

// The operation is looked up by name at each call, on the target's run-time type, so inherited
// operations are found too. An unregistered type, or an argument that no overload takes, ends in
// no call.
void OperationBinding::Invoke() const {
    Component* component = target.Get();
    if (!component || component->IsDestroyed())
        return;
    const ComponentTypeInfo* info = ComponentRegistry::Find(*component);
    if (const OperationInfo* op = info ? info->FindOperation(operation, argument) : nullptr)
        op->call(*component, argument);
}
