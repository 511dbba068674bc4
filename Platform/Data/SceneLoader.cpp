/*
 * Builds a scene's JSON into trees of game objects and hands them to the world only when no error
 * was recorded. BuildScene creates the objects, writes plain fields at once and queues fields that
 * refer to other objects; ResolveAll then looks those up, so a reference may name an object that
 * stands later in the scene; ValidateAll checks the linked result. The passes share the id maps,
 * the queue and the declared places held in SceneBuild, so they must run in that order. Problems
 * are collected as text lines while the build goes on, so one run can report many.
 * SceneLoader::Build commits or refuses the result, and Check runs the same passes and keeps
 * nothing.
 */
#include "Platform/Data/SceneLoader.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <unordered_map>

#include "Platform/Core/Assert.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/ContentFiles.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TextExcerpt.h"
#include "Platform/Core/World.h"
#include "Platform/Data/ContentJson.h"
#include "Platform/Data/PlainJsonReader.h"
#include "Platform/Data/ValueParser.h"

using json = nlohmann::json;

namespace {
// Counts prefab instances being built inside one another: the 17th is refused, which ends the
// recursion of a prefab that contains itself.
constexpr int MAX_PREFAB_DEPTH = 16;
// What one load may build: deeper trees overflow the recursive walks of the world, and prefabs
// that nest each other a few times over would build millions of objects.
constexpr int MAX_OBJECT_DEPTH = 100;
// An instance entry passes through BuildObject twice, once for the entry and once for the prefab's
// root, so an instance of a one-object prefab uses two of these.
constexpr size_t MAX_OBJECTS = 100000;
// A scene's document is about ten times its text: below this it stays within the caches, and
// reading it whole is cheaper than checking the text first and reading it entry by entry.
constexpr size_t ENTRY_BY_ENTRY_BYTES = 128 * 1024;

std::string Quoted(const std::string& text) {
    return "'" + TextExcerpt::Of(text) + "'";
}

// A reference field whose value must wait until the ids are known. The component is owned by an
// object in the tree being built; this record merely points at it.
struct PendingRef {
    Component* component;
    // Also serves as an identity: m_ref_index, m_set and CheckRequired compare this address, so it
    // has to point at the entry in the registry's own field list.
    const FieldInfo* field;
    // A copy, because the entry it came from is dropped as soon as its root object is built.
    json value;
    // The id prefix of the place that wrote the value, not of the component. An override written
    // in the scene therefore names scene objects even though its component sits inside a prefab.
    std::string ns;
    // File and object path joined by a newline, taken apart again by Where.
    std::string where;
};

// One load: the objects built so far, their ids, and the references still to resolve.
class SceneBuild {
public:
    // The loader and both lists are held by reference and must outlive the build.
    SceneBuild(const SceneLoader& loader, SceneContext context, std::vector<std::string>& errors,
               std::vector<std::string>& warnings)
        : m_loader(loader), m_context(context), m_errors(errors), m_warnings(warnings) {}

    // Owned here until SceneLoader::Build moves them into the world; after a refused load they are
    // destroyed with this object.
    std::vector<std::unique_ptr<GameObject>> roots;
    // Trees built because a reference names a prefab, kept apart from the objects the scene itself
    // places.
    std::vector<std::unique_ptr<GameObject>> template_roots;

    // With a null text the file is read; otherwise file serves just as the name in messages. A
    // failure is recorded as an error and leaves roots empty.
    void BuildScene(const std::string& file, const std::string* text) {
        std::string read;
        if (!text && !ReadFile(file, read))
            return;
        // Both arms are existing strings, so the conditional selects one without copying. A
        // temporary here would leave the view dangling at the end of the statement.
        const std::string_view scene = text ? *text : read;
        // A large plain scene is read an entry at a time, each dropped once built: the heap never
        // holds the whole scene as a document beside its objects.
        const auto entries = scene.size() >= ENTRY_BY_ENTRY_BYTES
                                 ? PlainJsonReader::Elements(scene, "objects", ContentJson::MAX_DEPTH)
                                 : std::nullopt;
        if (entries) {
            BuildRoots(entries->size(), file, [&](size_t i) {
                json entry;
                // An entry already sits two levels deep, inside the scene object and its "objects"
                // array, so its own allowance is two less than that of the whole document.
                const bool plain = PlainJsonReader::Read((*entries)[i], entry, ContentJson::MAX_DEPTH - 2);
                UNIPEDE_ASSERT(plain);
                return entry;
            });
            return;
        }
        // Small scenes come here, and so do large ones for which Elements gave no result, so that
        // the full parser words the error if there is one.
        json document;
        std::string error;
        if (!ContentJson::Parse(scene, document, error)) {
            Error(file, "", "", error);
            return;
        }
        // The order of the tests matters: on a document that is not const, operator[] would insert
        // a missing key, so contains has to come first.
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            Error(file, "", "", "a scene is an object with an \"objects\" array");
            return;
        }
        json& objects = document["objects"];
        // Moving an entry out leaves a null in the array, so its memory is freed after its object
        // is built instead of at the end of the load.
        BuildRoots(objects.size(), file, [&](size_t i) { return std::move(objects[i]); });
    }

    // The size is read again on each turn, so late arrivals are resolved by the same loop: if
    // three references are queued and the first builds a template that queues two more, the loop
    // runs five times.
    void ResolveAll() {
        // Resolving a prefab reference builds its template, which may queue references of its own:
        // the list grows while it is walked, so each entry is resolved from a copy.
        for (size_t i = 0; i < m_refs.size(); ++i) {
            PendingRef ref = m_refs[i];
            Resolve(ref);
        }
        // Has to follow the loop: Resolve fills m_set, and templates built in the loop add their
        // own components to m_declared.
        CheckRequired();
    }

    // Runs even when earlier passes recorded errors, so their messages and the validators' appear
    // in the same report.
    void ValidateAll() {
        for (auto& root : roots)
            Validate(*root);
        for (auto& root : template_roots)
            Validate(*root);
    }

private:
    // Joins the parts with colons and leaves out an empty field: "a.json", "Ship/Gun", "tag" and
    // "expected a text" give "a.json: Ship/Gun: tag: expected a text".
    static std::string Line(const std::string& file, const std::string& path, const std::string& field,
                            const std::string& what) {
        std::string line = file + ": " + (path.empty() ? "(scene)" : path);
        if (!field.empty())
            line += ": " + field;
        return line + ": " + what;
    }
    // Records and returns, so callers must skip the bad part themselves. One entry in the list is
    // enough for the load to be refused.
    void Error(const std::string& file, const std::string& path, const std::string& field,
               const std::string& what) {
        m_errors.push_back(Line(file, path, field, what));
    }

    // count roots from entry(i), each entry gone once built.
    template <typename Entry>
    void BuildRoots(size_t count, const std::string& file, Entry entry) {
        roots.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            // Lives for one turn of the loop. Whatever is needed later, such as a queued reference
            // value, has to be copied out of it.
            const json object = entry(i);
            // A null means the entry was refused; its siblings are still built so that their
            // errors show up too.
            if (auto root = BuildObject(object, file, "", "", i))
                roots.push_back(std::move(root));
        }
    }

    bool ReadFile(const std::string& file, std::string& text) {
        std::string error;
        if (!ContentFiles::ReadText(m_loader.Resolve(file), text, &error)) {
            Error(file, "", "", error);
            return false;
        }
        return true;
    }

    bool Parse(const std::string& file, json& out) {
        std::string text, error;
        if (!ReadFile(file, text))
            return false;
        if (!ContentJson::Parse(text, out, error)) {
            Error(file, "", "", error);
            return false;
        }
        return true;
    }

    // Returns the parsed prefab, read once per load, or null after recording the error. Callers
    // hold the pointer while nested prefabs are added to the map; that works because unordered_map
    // keeps its elements in place when it rehashes. Failures are not cached, so a second use of a
    // broken prefab reports it again.
    const json* Prefab(const std::string& name, const std::string& file, const std::string& path) {
        auto it = m_prefabs.find(name);
        if (it != m_prefabs.end())
            return &it->second;
        const std::string prefab_file = m_loader.PrefabFile(name);
        if (prefab_file.empty()) {
            Error(file, path, "prefab", "unknown prefab " + Quoted(name));
            return nullptr;
        }
        json document;
        if (!Parse(prefab_file, document))
            return nullptr;
        return &(m_prefabs[name] = std::move(document));
    }

    // index: the entry's place in its array, which names an instance that has no name of its own.
    std::unique_ptr<GameObject> BuildObject(const json& j, const std::string& file, const std::string& ns,
                                            const std::string& parent_path, size_t index = 0) {
        // The path of the new object is not known yet, so errors up to this point name the parent.
        if (!j.is_object()) {
            Error(file, parent_path, "", "an object entry must be a JSON object");
            return nullptr;
        }
        // Counted before the test, so that the guard's destructor undoes the level on each return
        // path, the refusal below included.
        DepthGuard depth(m_object_depth);
        // Levels 1 to 100 are built and the 101st is refused together with what lies under it. A
        // prefab instance takes two levels, as BuildInstance calls back into this method.
        if (m_object_depth > MAX_OBJECT_DEPTH) {
            Error(file, parent_path, "children",
                  "objects nest deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels");
            return nullptr;
        }
        // The count never goes down during a load. The message appears at exactly 100001, and
        // later objects are dropped without one, so the report is not flooded.
        if (++m_object_count > MAX_OBJECTS) {
            if (m_object_count == MAX_OBJECTS + 1)
                Error(file, parent_path, "",
                      "the scene builds more than " + std::to_string(MAX_OBJECTS) + " objects");
            return nullptr;
        }
        // An instance gets its object from the prefab's document; the entry j is then applied on
        // top of it as a set of changes.
        if (j.contains("prefab"))
            return BuildInstance(j, file, ns, parent_path, index);
        auto object = std::make_unique<GameObject>(Name(j, file, parent_path));
        const std::string path = parent_path.empty() ? object->Name() : parent_path + "/" + object->Name();
        // What is not one of the structural keys must be a property, so a misspelled key is
        // reported instead of being ignored.
        for (auto& [key, value] : j.items()) {
            if (key == "children" || key == "components" || key == "id" || key == "name" || key == "comment")
                continue;
            if (!ApplyProperty(*object, key, value, file, path))
                Error(file, path, key, "unknown object property");
        }
        // Done before the children are built: the first object to claim an id keeps it, so a child
        // that repeats its parent's id is the one reported.
        RegisterId(j, object.get(), file, ns, path);
        if (j.contains("components"))
            AddComponents(*object, j["components"], file, ns, path);
        if (j.contains("children"))
            AddChildren(*object, j["children"], file, ns, path);
        return object;
    }

    // Counts one level of the object tree while it is built.
    struct DepthGuard {
        explicit DepthGuard(int& depth) : m_depth(++depth) {}
        ~DepthGuard() { --m_depth; }
        // A copy would lower the counter twice for one increase.
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        int& m_depth;
    };

    // Falls back to "GameObject" so that building can go on. A missing name is fine, while one
    // that is not a text is recorded as an error.
    std::string Name(const json& j, const std::string& file, const std::string& parent_path) {
        if (!j.contains("name"))
            return "GameObject";
        if (j["name"].is_string())
            return j["name"].get<std::string>();
        Error(file, parent_path, "name", "expected a text");
        return "GameObject";
    }

    // Builds the prefab's tree under an id prefix of its own, then applies the entry's changes.
    // With id "door" in the scene the prefix is "door/", so an object "hinge" in the prefab is
    // registered as "door/hinge". An instance "lock" inside that prefab gets "door/lock/".
    std::unique_ptr<GameObject> BuildInstance(const json& j, const std::string& file, const std::string& ns,
                                              const std::string& parent_path, size_t index) {
        const std::string name = j["prefab"].is_string() ? j["prefab"].get<std::string>() : "";
        // A prefab that holds itself as a direct child uses two object levels per turn, so the
        // 17th instance arrives at object level 33. This clearer message then comes before the one
        // for MAX_OBJECT_DEPTH.
        if (++m_depth > MAX_PREFAB_DEPTH) {
            --m_depth;
            Error(file, parent_path, "prefab", "prefabs nest too deep (a prefab that contains itself?)");
            return nullptr;
        }
        const json* prefab = name.empty() ? nullptr : Prefab(name, file, parent_path);
        if (name.empty())
            Error(file, parent_path, "prefab", "expected a prefab name");
        std::unique_ptr<GameObject> object;
        // An id that is not a text counts as absent here; RegisterId reports it once the object
        // exists.
        const std::string id = j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() : "";
        // A repeated instance id is reported once, on the instance; its inside gets a place of its
        // own so that the prefab's ids do not collide with the first instance's.
        const bool id_free = !id.empty() && !m_objects.count(ns + id);
        // The running number keeps instances without an id apart: the first gets "~0/" and the
        // next "~1/", so equal ids inside them do not clash.
        const std::string inner_ns = ns + (id_free ? id : "~" + std::to_string(m_anonymous++)) + "/";
        if (prefab)
            object = BuildObject(*prefab, m_loader.PrefabFile(name), inner_ns, parent_path);
        // Lowered before the null test, so that a failed prefab does not use up depth for its
        // later siblings.
        --m_depth;
        if (!object)
            return nullptr;
        // Uses the name from the prefab; ApplyInstanceOverrides corrects the path if the entry
        // brings its own.
        const std::string path = parent_path.empty() ? object->Name() : parent_path + "/" + object->Name();
        ApplyInstanceOverrides(j, *object, file, ns, inner_ns, path, index);
        return object;
    }

    // Works with two id prefixes. The entry's own id, its added components and children, and
    // references in its values belong to ns, where the entry is written. The keys of "overrides"
    // are looked up in inner_ns, inside the prefab.
    void ApplyInstanceOverrides(const json& j, GameObject& object, const std::string& file,
                                const std::string& ns, const std::string& inner_ns, std::string path,
                                size_t index) {
        if (j.contains("name")) {
            // Replaces the last part of the path: "Level/Door" with the name "Gate" becomes
            // "Level/Gate", and a root "Door" becomes "Gate". It comes first because the messages
            // and child paths below use the result.
            const size_t slash = path.rfind('/');
            const std::string parent_path = slash == std::string::npos ? "" : path.substr(0, slash);
            object.SetName(j["name"].is_string() ? j["name"].get<std::string>() : object.Name());
            Name(j, file, parent_path); // reports a name that is not a text
            path = (parent_path.empty() ? "" : parent_path + "/") + object.Name();
        }
        // Instances of one prefab without names of their own share a path.
        const std::string instance = j.contains("name") ? path : path + "[" + std::to_string(index) + "]";
        for (auto& [key, value] : j.items()) {
            if (key == "prefab" || key == "id" || key == "name" || key == "overrides" ||
                key == "components" || key == "children" || key == "comment")
                continue;
            if (!ApplyProperty(object, key, value, file, instance))
                Error(file, instance, key, "unknown object property");
        }
        // The prefab's root may also have an id of its own, so one object can be found under two
        // keys, one in each prefix.
        RegisterId(j, &object, file, ns, instance);
        // Applied before the entry's own components are attached, so an override that names a
        // component type finds the prefab's component and not one added here.
        if (j.contains("overrides"))
            ApplyOverrides(j["overrides"], file, ns, inner_ns, instance);
        if (j.contains("components"))
            AddComponents(object, j["components"], file, ns, path);
        if (j.contains("children"))
            AddChildren(object, j["children"], file, ns, path);
    }

    // Each key is an id inside the prefab and its value holds the changes for that object. A bad
    // key is reported and the others are still applied.
    void ApplyOverrides(const json& overrides, const std::string& file, const std::string& ns,
                        const std::string& inner_ns, const std::string& path) {
        if (!overrides.is_object()) {
            Error(file, path, "overrides", "expected an object of inner ids");
            return;
        }
        for (auto& [inner_id, changes] : overrides.items()) {
            // The lookup is plain concatenation, so a slash reaches into nested instances: with
            // the prefix "door/", the key "lock/pin" finds "door/lock/pin".
            auto target = m_objects.find(inner_ns + inner_id);
            if (target == m_objects.end() || !changes.is_object()) {
                Error(file, path, "overrides." + TextExcerpt::Of(inner_id),
                      target == m_objects.end() ? "no object with this id in the prefab"
                                                : "expected an object of changes");
                continue;
            }
            GameObject& object = *target->second;
            const std::string target_path = path + " > " + inner_id;
            // Keys with no branch here, such as "children" or "id", end in ApplyProperty and are
            // reported as unknown: an override changes an object but cannot extend it.
            for (auto& [key, value] : changes.items()) {
                if (key == "components")
                    OverrideComponents(object, value, file, ns, target_path);
                else if (key == "name" && value.is_string())
                    object.SetName(value.get<std::string>());
                else if (key == "name")
                    Error(file, target_path, key, "expected a text");
                else if (!ApplyProperty(object, key, value, file, target_path))
                    Error(file, target_path, key, "unknown object property");
            }
        }
    }

    void OverrideComponents(GameObject& object, const json& changes, const std::string& file,
                            const std::string& ns, const std::string& path) {
        if (!changes.is_object()) {
            Error(file, path, "components", "expected an object of component types or ids");
            return;
        }
        for (auto& [key, fields] : changes.items()) {
            Component* component = nullptr;
            // Takes the first match in the order of the object's components. If an object has two
            // of one type, the type name reaches the first, and the second has to be named by its
            // id.
            for (size_t i = 0; i < object.ComponentCount() && !component; ++i) {
                Component* c = object.ComponentAt(i);
                // Ids are stored here without a prefix, since the object has already settled which
                // instance is meant.
                auto id = m_component_ids.find(c);
                if (c->TypeName() == key || (id != m_component_ids.end() && id->second == key))
                    component = c;
            }
            if (!component) {
                Error(file, path, "components." + TextExcerpt::Of(key), "the object has no such component");
                continue;
            }
            if (!fields.is_object()) {
                Error(file, path, "components." + key, "expected an object of fields");
                continue;
            }
            // Passes the prefix of the place that wrote the override, so a reference to "Player"
            // finds the scene's "Player" and not "door/Player".
            SetFields(*component, *ComponentRegistry::Find(*component), fields, file, ns, path, true);
        }
    }

    // Returns false just for an unknown key. A bad value is reported here and still returns true,
    // so the caller does not add a second message.
    bool ApplyProperty(GameObject& object, const std::string& key, const json& value, const std::string& file,
                       const std::string& path) {
        std::string error;
        if (key == "tag") {
            if (value.is_string())
                object.SetTag(value.get<std::string>());
            else
                error = "expected a text";
        } else if (key == "layer") {
            // A value of the wrong type is put back to -1, so the one range test below covers it
            // along with numbers out of range, and SetLayer receives nothing below 0 or at
            // Layers::COUNT and above.
            int layer = -1;
            if (value.is_string())
                layer = Layers::NameToLayer(value.get<std::string>());
            else if (!ValueParser::ParseInt(value, layer).empty())
                layer = -1;
            if (layer < 0 || layer >= Layers::COUNT)
                error = "expected a layer number 0..31 or a layer name";
            else
                object.SetLayer(layer);
        } else if (key == "active") {
            if (value.is_boolean())
                object.SetActive(value.get<bool>());
            else
                error = "expected true or false";
        } else if (key == "position") {
            // Stored even if parsing failed: the recorded error makes the load refuse the whole
            // scene, so the value does not reach the world.
            Vector3 v;
            error = ValueParser::ParseVector3(value, v);
            object.SetLocalPosition(v);
        } else if (key == "rotation") {
            // A single number of degrees rather than a vector; the x and y angles are set to zero.
            float degrees = 0.0f;
            if (ValueParser::ParseFloat(value, degrees).empty())
                object.SetLocalRotation(Rotation::Euler(0, 0, degrees));
            else
                error = "expected degrees about z";
        } else if (key == "scale") {
            // A single number scales x and y and leaves z at 1, so 2 gives (2, 2, 1).
            Vector3 v{1, 1, 1};
            if (value.is_number()) {
                error = ValueParser::ParseFloat(value, v.x);
                v.y = v.x;
            } else {
                error = ValueParser::ParseVector3(value, v, 1.0f);
            }
            object.SetLocalScale(v);
        } else {
            return false;
        }
        if (!error.empty())
            Error(file, path, key, error);
        return true;
    }

    // Makes the object findable under ns plus its id. An entry without an id is valid; it just
    // cannot be referred to.
    void RegisterId(const json& j, GameObject* object, const std::string& file, const std::string& ns,
                    const std::string& path) {
        if (!j.contains("id"))
            return;
        if (!j["id"].is_string() || j["id"].get<std::string>().empty()) {
            Error(file, path, "id", "expected a non-empty text");
            return;
        }
        const std::string key = ns + j["id"].get<std::string>();
        // emplace leaves an existing entry alone, so the first owner keeps the id. Registering the
        // same object again under the same key is not a duplicate.
        if (!m_objects.emplace(key, object).second && m_objects[key] != object)
            Error(file, path, "id", "duplicate id " + Quoted(j["id"].get<std::string>()));
    }

    void AddChildren(GameObject& object, const json& children, const std::string& file, const std::string& ns,
                     const std::string& path) {
        if (!children.is_array()) {
            Error(file, path, "children", "expected an array of objects");
            return;
        }
        // The position counts refused children too, so the number in a message such as "Door[2]"
        // matches the place in the JSON array.
        for (size_t i = 0; i < children.size(); ++i)
            if (auto child = BuildObject(children[i], file, ns, path, i))
                object.AdoptChild(std::move(child));
    }

    void AddComponents(GameObject& object, const json& components, const std::string& file,
                       const std::string& ns, const std::string& path) {
        if (!components.is_array()) {
            Error(file, path, "components", "expected an array of components");
            return;
        }
        for (const json& entry : components) {
            // An entry that is not an object, one without a type and one whose type is not a text
            // all end as an empty type, which selects the message below.
            const std::string type = entry.is_object() && entry.contains("type") && entry["type"].is_string()
                                         ? entry["type"].get<std::string>()
                                         : "";
            const ComponentTypeInfo* info = ComponentRegistry::Find(type);
            // A type that is registered but has no create function cannot be placed from data, and
            // is reported like an unknown one.
            if (!info || !info->create) {
                Error(file, path, type.empty() ? "components" : TextExcerpt::Of(type),
                      type.empty() ? "a component needs a \"type\""
                                   : "unknown component type " + Quoted(type));
                continue;
            }
            std::unique_ptr<Component> component = info->create();
            // Taken before ownership moves to the object, because the maps and queued references
            // below refer to the component by address.
            Component* raw = component.get();
            object.AttachComponent(std::move(component));
            if (entry.contains("id")) {
                // Component ids have a map of their own, so a component and an object may carry
                // the same id. An id that is not a text becomes empty and is refused by the test
                // below.
                const std::string id = entry["id"].is_string() ? entry["id"].get<std::string>() : "";
                if (id.empty() || !m_components.emplace(ns + id, raw).second)
                    Error(file, path, type + ".id", "expected a unique non-empty text");
                m_component_ids[raw] = id;
            }
            if (entry.contains("enabled"))
                SetEnabled(*raw, entry["enabled"], file, path, type);
            SetFields(*raw, *info, entry, file, ns, path, false);
            // Has to come before the emplace_back: the size is then the index the new record will
            // get. With four records present, the fifth is stored at index 4.
            m_declared_at.emplace(raw, m_declared.size());
            m_declared.emplace_back(raw, file, path);
        }
    }

    // Writes one component's fields, either from its own entry or from an override. In an entry,
    // "type", "id" and "enabled" have been handled by AddComponents. In an override, "enabled" is
    // handled here, and the other keys are treated as field names.
    void SetFields(Component& component, const ComponentTypeInfo& info, const json& entry,
                   const std::string& file, const std::string& ns, const std::string& path,
                   bool is_override) {
        for (auto& [key, value] : entry.items()) {
            if (!is_override && (key == "type" || key == "id" || key == "enabled" || key == "comment"))
                continue;
            const std::string where = info.name + "." + TextExcerpt::Of(key);
            if (is_override && key == "enabled") {
                SetEnabled(component, value, file, path, info.name);
                continue;
            }
            const FieldInfo* field = info.FindField(key);
            if (!field) {
                Error(file, path, where, "unknown field");
                continue;
            }
            if (field->state) {
                Error(file, path, where, "is run-time state, not scene data");
                continue;
            }
            // Noted before the value is read, so that later messages about this field name the
            // override. The outermost instance is applied last and replaces the note of an inner
            // one.
            if (is_override)
                m_override_places[{&component, field->name}] = {file, path};
            // The object meant may not be built yet, so the value is queued, while other kinds are
            // parsed straight into the component below.
            if (ValueParser::IsReference(field->kind)) {
                QueueReference({&component, field, value, ns, file + "\n" + path});
                continue;
            }
            const std::string error = ValueParser::Parse(*field, value, field->address(component));
            if (!error.empty())
                Error(file, path, where, error);
        }
    }

    void SetEnabled(Component& component, const json& value, const std::string& file, const std::string& path,
                    const std::string& type) {
        if (value.is_boolean())
            component.SetEnabled(value.get<bool>());
        else
            Error(file, path, type + ".enabled", "expected true or false");
    }

    // Plain concatenation again, so a scene reference "door/hinge" reaches an object inside the
    // instance "door".
    GameObject* FindObject(const std::string& ns, const std::string& id) {
        auto it = m_objects.find(ns + id);
        return it == m_objects.end() ? nullptr : it->second;
    }

    // Returns the one tree that all references to this prefab share during a load, built at first
    // use. Its references are merely queued; the loop in ResolveAll gets to them.
    GameObject* TemplateFor(const std::string& name, const std::string& file, const std::string& path) {
        auto it = m_templates.find(name);
        if (it != m_templates.end())
            return it->second;
        const json* prefab = Prefab(name, file, path);
        // Entered before either way of failing, so a prefab that cannot be built is not tried
        // again: later references get this null from the lookup above.
        m_templates[name] = nullptr;
        if (!prefab)
            return nullptr;
        // The prefix "#name/" keeps a template's ids apart from those of the instances of the same
        // prefab.
        auto root = BuildObject(*prefab, m_loader.PrefabFile(name), "#" + name + "/", "");
        GameObject* raw = root.get();
        // Set before the template's queued references are resolved, so a prefab that refers to
        // itself gets this same tree instead of building another without end.
        m_templates[name] = raw;
        if (root)
            template_roots.push_back(std::move(root));
        // Templates may declare references of their own: resolve those too.
        return raw;
    }

    // Resolves one reference value to an object (or empty), reporting what is wrong.
    bool ResolveObject(const json& value, const PendingRef& ref, GameObject*& out, std::string& error) {
        // A JSON null succeeds with an empty result. Whether empty is allowed depends on the
        // field, so the callers decide that.
        out = nullptr;
        if (value.is_null())
            return true;
        const auto [file, path] = Where(ref);
        if (value.is_string()) {
            // Searched with the prefix of the place that wrote the value, so an id used inside a
            // prefab finds the object of its own instance.
            out = FindObject(ref.ns, value.get<std::string>());
            if (!out)
                error = "no object with id " + Quoted(value.get<std::string>());
            return out != nullptr;
        }
        if (value.is_object() && value.contains("prefab") && value["prefab"].is_string()) {
            out = TemplateFor(value["prefab"].get<std::string>(), file, path);
            if (!out)
                error = "no prefab " + Quoted(value["prefab"].get<std::string>());
            return out != nullptr;
        }
        error = "expected an object id, {\"prefab\": name} or null";
        return false;
    }

    // Accepts three forms: null, {"component": id} for one exact component, or an object in which
    // to search, optionally narrowed by "type". As in ResolveObject, null succeeds with an empty
    // result.
    bool ResolveComponent(const json& value, const PendingRef& ref, Component*& out, std::string& error) {
        out = nullptr;
        if (value.is_null())
            return true;
        const ComponentRefOps& ops = *ref.field->ref_ops;
        if (value.is_object() && value.contains("component")) {
            const json& id = value["component"];
            auto it = m_components.find(ref.ns + (id.is_string() ? id.get<std::string>() : ""));
            if (it == m_components.end()) {
                error = "no component with id '" + TextExcerpt::Of(id.dump()) + "'";
                return false;
            }
            out = it->second;
            // The id may belong to a component of another type, so the field's own test has to
            // pass before the pointer is handed on.
            if (!ops.accepts(out)) {
                error = "component " + TextExcerpt::Of(id.dump()) + " is of the wrong type";
                out = nullptr;
            }
            return out != nullptr;
        }
        // The object may be wrapped or given directly: {"object": "Player", "type": "Gun"} and
        // plain "Player" both work, and so does {"prefab": name}, which ResolveObject understands.
        const json& object_value = value.is_object() && value.contains("object") ? value["object"] : value;
        // Stays null when no "type" is given, and then the field's own type alone decides.
        const TypeMatcher* matcher = nullptr;
        if (value.is_object() && value.contains("type")) {
            matcher = ComponentRegistry::FindMatcher(
                value["type"].is_string() ? value["type"].get<std::string>() : "");
            if (!matcher) {
                error = "unknown component type " + TextExcerpt::Of(value["type"].dump());
                return false;
            }
        }
        GameObject* object = nullptr;
        if (!ResolveObject(object_value, ref, object, error) || !object)
            return false;
        // The first component that fits wins. Where several would fit the field, "type" or a
        // component id selects another one.
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* c = object->ComponentAt(i);
            if (ops.accepts(c) && (!matcher || matcher->is_instance(c))) {
                out = c;
                return true;
            }
        }
        error = "object '" + TextExcerpt::Of(object_value.dump()) + "' has no component of the needed type" +
                (matcher ? " '" + matcher->name + "'" : "");
        return false;
    }

    // Cuts at the first newline: "a.json\nShip/Gun" gives "a.json" and "Ship/Gun".
    static std::pair<std::string, std::string> Where(const PendingRef& ref) {
        const size_t cut = ref.where.find('\n');
        return {ref.where.substr(0, cut), ref.where.substr(cut + 1)};
    }

    // Writes the resolved pointers into the component's field. For lists, bad items are reported
    // one by one and the rest are still handled.
    void Resolve(PendingRef& ref) {
        // NOTE: named members, not a structured binding: clang 14 cannot capture those.
        const std::pair<std::string, std::string> place = Where(ref);
        const std::string& file = place.first;
        const std::string& path = place.second;
        const FieldInfo& field = *ref.field;
        const std::string where = ComponentRegistry::Find(*ref.component)->name + "." + field.name;
        // An untyped pointer to the field. The field's kind decides the cast below; for component
        // references the concrete type is known just to ref_ops.
        void* address = field.address(*ref.component);
        std::string error;
        auto report = [&](const std::string& what) { Error(file, path, where, what); };
        // These kinds are walked as arrays below, so the shape is tested once here. A null is
        // refused too; an empty list is written as [].
        const bool list = field.kind == FieldKind::ObjectList || field.kind == FieldKind::ComponentList ||
                          field.kind == FieldKind::BindingList;
        if (list && !ref.value.is_array()) {
            report("expected an array");
            return;
        }
        switch (field.kind) {
        case FieldKind::Object: {
            GameObject* object = nullptr;
            // On failure the object stays null and is still assigned, so the field does not keep
            // an older target.
            if (!ResolveObject(ref.value, ref, object, error))
                report(error);
            *static_cast<Ref<GameObject>*>(address) = object;
            MarkSet(ref, !ref.value.is_null()); // a value that did not resolve is reported already
            break;
        }
        case FieldKind::ObjectList: {
            auto& refs = *static_cast<std::vector<Ref<GameObject>>*>(address);
            // Drops entries the component's constructor may have put there: the data replaces the
            // list and does not add to it.
            refs.clear();
            for (const json& item : ref.value) {
                GameObject* object = nullptr;
                // A null item resolves without an error, so it needs the second test: it is
                // accepted in an optional list and reported in a required one.
                if (!ResolveObject(item, ref, object, error) || (!object && !field.optional))
                    report(error.empty() ? "empty entry in a list of required references" : error);
                refs.emplace_back(object);
            }
            MarkSet(ref, true);
            break;
        }
        case FieldKind::Component: {
            Component* component = nullptr;
            if (!ResolveComponent(ref.value, ref, component, error))
                report(error);
            field.ref_ops->assign(address, component);
            // An explicit null does not count as set, so a required field that is null is reported
            // by CheckRequired just like one left out.
            MarkSet(ref, !ref.value.is_null());
            break;
        }
        case FieldKind::ComponentList: {
            field.ref_ops->clear(address);
            for (const json& item : ref.value) {
                Component* component = nullptr;
                if (!ResolveComponent(item, ref, component, error) || (!component && !field.optional))
                    report(error.empty() ? "empty entry in a list of required references" : error);
                field.ref_ops->push(address, component);
            }
            MarkSet(ref, true);
            break;
        }
        case FieldKind::Binding:
            ResolveBinding(ref.value, ref, *static_cast<OperationBinding*>(address), report);
            MarkSet(ref, true);
            break;
        case FieldKind::BindingList: {
            auto& bindings = *static_cast<std::vector<OperationBinding>*>(address);
            bindings.clear();
            // emplace_back returns the new element, which is filled in place. An item that fails
            // leaves its default binding in the list, and the recorded error refuses the scene.
            for (const json& item : ref.value)
                ResolveBinding(item, ref, bindings.emplace_back(), report);
            MarkSet(ref, true);
            break;
        }
        default:
            break;
        }
    }

    // Fills one binding: first the target component, then the operation by name, then the argument
    // in the form that operation takes.
    template <typename Report>
    void ResolveBinding(const json& value, const PendingRef& ref, OperationBinding& binding, Report& report) {
        if (!value.is_object() || !value.contains("target") || !value.contains("operation") ||
            !value["operation"].is_string()) {
            report("a binding is {\"target\": component, \"operation\": name, \"argument\": value}");
            return;
        }
        // Copied to keep the id prefix and place of the original while the field is exchanged for
        // one that takes a component of any type.
        PendingRef target_ref = ref;
        // Static, so it is built once and its address stays valid for the pointer stored in
        // target_ref.
        static const FieldInfo any_component = [] {
            FieldInfo f;
            f.name = "target";
            f.kind = FieldKind::Component;
            f.ref_ops = registry_detail::RefOpsFor<Component>();
            return f;
        }();
        target_ref.field = &any_component;
        Component* target = nullptr;
        std::string error;
        if (!ResolveComponent(value["target"], target_ref, target, error) || !target) {
            report(error.empty() ? "a binding needs a target" : error);
            return;
        }
        binding.target = target;
        binding.operation = value["operation"].get<std::string>();
        // The operation is looked up on the target's actual type. A binding without "argument"
        // passes a JSON null, which lets an operation decide whether it can do without one.
        error =
            ParseOverloadArgument(*ComponentRegistry::Find(*target), binding.operation,
                                  value.contains("argument") ? value["argument"] : json(), binding.argument);
        if (!error.empty())
            report(error);
    }

    // The argument picks the overload: the first operation of the name that accepts it.
    static std::string ParseOverloadArgument(const ComponentTypeInfo& type, const std::string& operation,
                                             const json& argument, OperationArgument& out) {
        // Collects why each overload refused the argument, joined by "; or ". If it is still empty
        // after the loop, no operation had the name, since a match either returns or adds a text.
        std::string errors;
        for (const OperationInfo& op : type.operations) {
            if (op.name != operation)
                continue;
            const std::string error = ValueParser::ParseArgument(op, argument, out);
            if (error.empty())
                return "";
            errors += (errors.empty() ? "" : "; or ") + error;
        }
        return errors.empty() ? "'" + type.name + "' has no bindable operation " + Quoted(operation) : errors;
    }

    // A later value for the same field (a prefab override) replaces the earlier one.
    void QueueReference(PendingRef ref) {
        // The current size is the index a new entry will get. If a prefab's value sits at index 5
        // and an override follows, emplace finds the 5 and the slot is overwritten, prefix and
        // place included. The prefab's value is then not looked up and cannot cause an error.
        auto [it, added] = m_ref_index.emplace(std::make_pair(ref.component, ref.field), m_refs.size());
        if (added)
            m_refs.push_back(std::move(ref));
        else
            m_refs[it->second] = std::move(ref);
    }

    void MarkSet(const PendingRef& ref, bool set) {
        if (set)
            m_set.insert({ref.component, ref.field});
    }

    // Finds required references that were left out or set to null. It covers single object and
    // component fields; Resolve itself reports empty items in required lists.
    void CheckRequired() {
        for (const auto& [component, file, path] : m_declared) {
            const ComponentTypeInfo& info = *ComponentRegistry::Find(*component);
            for (const FieldInfo& field : info.fields) {
                if (field.optional || (field.kind != FieldKind::Object && field.kind != FieldKind::Component))
                    continue;
                // Compares field addresses, so it relies on FindField having returned entries of
                // this same list.
                if (!m_set.count({component, &field})) {
                    // If an override set the field to null, the message points at the override and
                    // not at the prefab's entry.
                    const auto [where_file, where_path] = PlaceOf(*component, field.name, file, path);
                    Error(where_file, where_path, info.name + "." + field.name, "missing required reference");
                }
            }
        }
    }

    // Checks an object's components and then its children, to the bottom of the tree. It needs
    // resolved references, because validators look at the finished component.
    void Validate(GameObject& object) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = *object.ComponentAt(i);
            const ComponentTypeInfo& info = *ComponentRegistry::Find(component);
            const std::string file = FileOf(&component);
            // Tested on the finished object, so a required component may come from the prefab,
            // from the instance or from later in the same list.
            for (const ComponentRequirement& need : info.requirements)
                if (!need.present(object))
                    Error(file, object.Path(), info.name,
                          "needs " + WithArticle(TypeName(need.type)) + " on the same object");
            ValidationErrors errors;
            // Gives the validators the active scene index and scene count, for checks that depend
            // on the scene list.
            errors.scene = m_context;
            for (const auto& check : info.validators)
                check(component, errors);
            for (const auto& [field, message] : errors.entries) {
                const auto [where_file, where_path] = PlaceOf(component, field, file, object.Path());
                Error(where_file, where_path, info.name + "." + field, message);
            }
            // Warnings go to a list of their own and do not cause the scene to be refused.
            for (const auto& [field, message] : errors.warnings) {
                const auto [where_file, where_path] = PlaceOf(component, field, file, object.Path());
                m_warnings.push_back(Line(where_file, where_path, info.name + "." + field, message));
            }
        }
        for (size_t i = 0; i < object.ChildCount(); ++i)
            Validate(*object.Child(i));
    }

    // Goes by the capital letter type names start with: "Animator" gives "an Animator", "Body"
    // gives "a Body".
    static std::string WithArticle(const std::string& name) {
        return (name.find_first_of("AEIOU") == 0 ? "an " : "a ") + name;
    }

    static std::string TypeName(std::type_index type) {
        const ComponentTypeInfo* info = ComponentRegistry::Find(type);
        // An unregistered type falls back to the compiler's own spelling, which differs between
        // platforms and is meant for messages alone.
        return info ? info->name : type.name();
    }

    // Where a field's value was set: the instance that overrode it (its file, and the instance and
    // inner id), or else the given file and path of the component's own entry.
    std::pair<std::string, std::string> PlaceOf(const Component& component, const std::string& field,
                                                const std::string& file, const std::string& path) const {
        // Keyed by field name and not by FieldInfo, because validators report fields by name.
        auto it = m_override_places.find({&component, field});
        return it == m_override_places.end() ? std::pair{file, path} : it->second;
    }

    std::string FileOf(const Component* component) const {
        auto it = m_declared_at.find(component);
        // A component that did not come from AddComponents has no record, and its file is shown as
        // "?".
        return it == m_declared_at.end() ? "?" : std::get<1>(m_declared[it->second]);
    }

    const SceneLoader& m_loader;
    SceneContext m_context;
    std::vector<std::string>& m_errors;
    std::vector<std::string>& m_warnings;
    std::unordered_map<std::string, json> m_prefabs;
    // Keys are the id prefix plus the id, such as "door/hinge". The objects are owned by the
    // trees.
    std::unordered_map<std::string, GameObject*> m_objects;
    std::unordered_map<std::string, Component*> m_components;
    std::unordered_map<const Component*, std::string> m_component_ids;
    std::vector<PendingRef> m_refs;
    std::map<std::pair<Component*, const FieldInfo*>, size_t> m_ref_index;
    // Fields that were given a value other than null, including values that failed to resolve, so
    // that one mistake does not also count as missing.
    std::set<std::pair<Component*, const FieldInfo*>> m_set;
    // Component, file and path of each entry built, in build order and including those in
    // templates.
    std::vector<std::tuple<Component*, std::string, std::string>> m_declared;
    std::unordered_map<const Component*, size_t> m_declared_at; // index in m_declared
    // A null value marks a prefab that could not be built.
    std::map<std::string, GameObject*> m_templates;
    std::map<std::pair<const Component*, std::string>, std::pair<std::string, std::string>> m_override_places;
    // Prefab instances currently being built inside one another; m_object_depth counts object
    // levels as well.
    int m_depth = 0;
    int m_object_depth = 0;
    size_t m_object_count = 0;
    int m_anonymous = 0;
};
} // namespace

SceneLoader::SceneLoader(std::string content_dir) : m_content_dir(std::move(content_dir)) {}

// A path that exists as given, seen from the working directory, wins over the content directory.
// Otherwise "scenes/a.json" becomes "Content/scenes/a.json" if the content directory is "Content".
// The result is not tested, so a missing file shows up when it is read.
std::string SceneLoader::Resolve(const std::string& file) const {
    const std::filesystem::path path(file);
    if (path.is_absolute() || std::filesystem::exists(path))
        return file;
    return (std::filesystem::path(m_content_dir) / path).string();
}

// Returns an empty string if there is no such prefab; a name that is empty or contains ".." is
// treated the same way. The content's own "prefabs" folder is searched first and m_prefab_dirs
// after it in order, so the content can replace a prefab from those directories.
std::string SceneLoader::PrefabFile(const std::string& name) const {
    if (name.empty() || name.find("..") != std::string::npos)
        return "";
    const std::string in_content = Resolve("prefabs/" + name + ".json");
    if (std::filesystem::exists(in_content))
        return in_content;
    for (const std::string& dir : m_prefab_dirs) {
        const std::string candidate = (std::filesystem::path(dir) / (name + ".json")).string();
        if (std::filesystem::exists(candidate))
            return candidate;
    }
    return "";
}

bool SceneLoader::Load(World& world, const std::string& file) {
    return Build(world, file, nullptr);
}

// The name takes the place of a file name in messages; nothing is read from it.
bool SceneLoader::LoadText(World& world, const std::string& text, const std::string& name) {
    return Build(world, name, &text);
}

namespace {
// A scene built from text stands for a file; a scene file is loaded as the world's active scene.
SceneContext ContextOf(const World& world, bool opened_by_index) {
    // An index of -1 tells validators that the scene has no known place in the scene list.
    return {opened_by_index ? world.ActiveSceneIndex() : -1, static_cast<int>(world.SceneList().size())};
}
} // namespace

// Both returns close the build begun on the world: with false after errors, with true once the
// trees have been handed over.
bool SceneLoader::Build(World& world, const std::string& file, const std::string* text) {
    m_errors.clear();
    std::vector<std::string> warnings;
    world.BeginSceneBuild();
    // Errors go straight into m_errors, so they remain available after the build is gone.
    SceneBuild build(*this, ContextOf(world, !text), m_errors, warnings);
    build.BuildScene(file, text);
    build.ResolveAll();
    build.ValidateAll();
    for (const std::string& warning : warnings)
        Log::Warning(warning);
    if (!m_errors.empty()) {
        // The refused trees are still owned by build and are destroyed when the function returns.
        world.EndSceneBuild(false);
        for (const std::string& error : m_errors)
            Log::Error(error);
        Log::Error("Scene '" + file + "' refused: " + std::to_string(m_errors.size()) + " error(s)");
        return false;
    }
    // Ownership moves to the world but the objects stay where they are on the heap, so references
    // resolved between scene objects and templates remain valid.
    for (auto& root : build.template_roots)
        world.AddTemplateRoot(std::move(root));
    for (auto& root : build.roots)
        world.AddBuiltRoot(std::move(root));
    world.EndSceneBuild(true);
    return true;
}

// Runs the full build without adding anything to a world, and works when no world exists;
// validators then get a default SceneContext. Warnings are collected and dropped.
bool SceneLoader::Check(const std::string& file) {
    m_errors.clear();
    const bool world = World::Exists();
    if (world)
        World::Current().BeginSceneBuild();
    {
        // This inner block ends before EndSceneBuild is called, so the objects built for the check
        // are destroyed while the world is still in its building state.
        std::vector<std::string> warnings;
        SceneBuild build(*this, world ? ContextOf(World::Current(), false) : SceneContext{}, m_errors,
                         warnings);
        build.BuildScene(file, nullptr);
        build.ResolveAll();
        build.ValidateAll();
    }
    // False because no roots were handed over, whether or not errors were found.
    if (world)
        World::Current().EndSceneBuild(false);
    return m_errors.empty();
}
