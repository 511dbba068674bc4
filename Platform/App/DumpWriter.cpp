/*
 * Writes the state of a world as one JSON object per line, to a file that has to be opened first.
 * A snapshot gathers the clock values, the registered flags and a flat list of objects, scene
 * roots before persistent ones, where the path alone tells the nesting. Flags live in one
 * process-wide list shared by all writers and appear in snapshots taken after they were added.
 */
#include "Platform/App/DumpWriter.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "Platform/App/DumpFlags.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Data/ValueParser.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Services/AnalyticsService.h"

using json = nlohmann::json;

namespace {
// A static inside the function is built on first use, so code running during static initialization
// can add flags without finding the list unbuilt.
std::vector<std::pair<std::string, bool (*)()>>& Flags() {
    static std::vector<std::pair<std::string, bool (*)()>> flags;
    return flags;
}

json Vector(Vector3 v) {
    return json::array({v.x, v.y, v.z});
}

// Falls back to "?" when the enum isn't registered or has no name for the value, so the dump goes
// on.
std::string BodyTypeName(RigidbodyType2D type) {
    if (const EnumInfo* info = ComponentRegistry::FindEnum(typeid(RigidbodyType2D)))
        for (const auto& [name, value] : info->values)
            if (value == static_cast<int>(type))
                return name;
    return "?";
}

void AddBody(const GameObject& object, json& entry) {
    const Rigidbody2D* body = object.GetComponent<Rigidbody2D>();
    if (!body)
        return;
    const Vector2 v = body->Velocity();
    entry["body"] = {{"type", BodyTypeName(body->BodyType())},
                     {"velocity", json::array({v.x, v.y})},
                     {"angularVelocity", body->AngularVelocity()}};
}

// What each source of an object sounds now, in component order: the registered fields hold only
// the scene data.
void AddAudio(const GameObject& object, json& entry) {
    std::vector<AudioSource*> sources;
    object.GetComponents(sources);
    for (const AudioSource* source : sources) {
        const AudioClip* clip = source->Clip();
        // The first push_back turns the missing entry into an array, so an object with no source
        // has no audio key at all; a source without a clip writes null for it.
        entry["audio"].push_back({{"clip", clip ? json(clip->Name()) : json()},
                                  {"volume", source->Volume()},
                                  {"playing", source->IsPlaying()},
                                  {"time", source->Time()}});
    }
}

json ComponentEntry(Component& component) {
    json fields = json::object();
    const ComponentTypeInfo* info = ComponentRegistry::Find(component);
    if (info)
        for (const FieldInfo& field : info->fields)
            fields[field.name] = ValueParser::Write(field, field.address(component));
    return {
        {"type", info ? info->name : "?"}, {"enabled", component.IsEnabled()}, {"fields", std::move(fields)}};
}

json ObjectEntry(const GameObject& object, const std::string& path) {
    json entry = {{"path", path},
                  {"tag", object.Tag()},
                  {"layer", object.Layer()},
                  {"activeSelf", object.ActiveSelf()},
                  {"activeInHierarchy", object.ActiveInHierarchy()},
                  {"position", Vector(object.Position())},
                  {"rotation", object.GetRotation().ZAngle()}};
    AddBody(object, entry);
    AddAudio(object, entry);
    json components = json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        components.push_back(ComponentEntry(*object.ComponentAt(i)));
    entry["components"] = std::move(components);
    return entry;
}

// Tree order, without recursion (code may build trees deeper than any stack), each path made
// from its parent's.
void AddTree(const GameObject& root, json& out) {
    std::vector<std::pair<const GameObject*, std::string>> pending;
    pending.emplace_back(&root, root.Name());
    while (!pending.empty()) {
        // Moved out before the pop, which destroys the element, and before the pushes below, which
        // may reallocate the vector.
        auto [object, path] = std::move(pending.back());
        pending.pop_back();
        // Drops the whole subtree, as its children are not queued.
        if (object->IsDestroyed())
            continue;
        out.push_back(ObjectEntry(*object, path));
        // The stack gives back the last push first, so children go in backwards: for A and B, B is
        // pushed, then A, and A's whole subtree is written before B. Testing i-- > 0 ends the loop
        // before the unsigned index could wrap.
        for (size_t i = object->ChildCount(); i-- > 0;)
            pending.emplace_back(object->Child(i), path + "/" + object->Child(i)->Name());
    }
}
} // namespace

void DumpFlags::Add(const std::string& name, bool (*read)()) {
    Flags().emplace_back(name, read);
}

bool DumpWriter::Open(const std::string& path) {
    m_out.open(path, std::ios::trunc);
    return static_cast<bool>(m_out);
}

json DumpWriter::Snapshot(const World& world, long frame) {
    json line = {{"frame", frame},
                 {"time", Time::TimeSinceStartPrecise()},
                 {"timeScale", Time::TimeScale()},
                 {"scene", world.ActiveSceneIndex()}};
    line["analyticsInitialized"] = AnalyticsService::Current().State() == ServicesState::Initialized;
    // Flag names share the top level with the keys above, so one of the same name replaces that
    // value, and of two equal names the later wins.
    for (const auto& [name, read] : Flags())
        line[name] = read();
    json objects = json::array();
    for (const auto* roots : {&world.SceneRoots(), &world.PersistentRoots()})
        for (const auto& root : *roots)
            AddTree(*root, objects);
    line["objects"] = std::move(objects);
    return line;
}

bool DumpWriter::Write(const World& world, long frame) {
    // Without an indent dump() keeps the object on one line, as line breaks inside strings are
    // escaped. Flushing each time lets a failed write show in the state returned here.
    m_out << Snapshot(world, frame).dump() << '\n';
    m_out.flush();
    return static_cast<bool>(m_out);
}
