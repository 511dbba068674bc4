/*
 * Turns a controller's JSON text into an AnimatorController, or into error messages and no
 * controller. One parse object holds the half-built controller and reads triggers, states, the
 * default state and transitions in that order, because later sections look up names gathered by
 * earlier ones. Bad content adds an error and parsing mostly carries on, so one run can report
 * several mistakes. Audio clips and operations are looked up in the asset library and the
 * component registry while parsing, so both must be filled before a file that uses them is read.
 */
#include "Platform/Animation/AnimatorControllerReader.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/TextExcerpt.h"
#include "Platform/Data/ContentJson.h"
#include "Platform/Data/ValueParser.h"

using json = nlohmann::json;

namespace {
// Shorter loops would fire their events thousands of times per frame.
constexpr float MIN_LOOP_LENGTH = 0.01f;
// Written as a transition's "from". ReadStates refuses it as a state name, so the two meanings
// cannot clash. The error messages spell the character out and must change with it.
constexpr const char* ANY_STATE = "*";

struct PropertyName {
    const char* name;
    AnimationProperty property;
};
// ReadProperty searches this table, but its error message lists the names by hand, so a new
// property has to be added in both places and given a case in ReadValue.
constexpr PropertyName PROPERTIES[] = {
    {"position", AnimationProperty::Position}, {"rotation", AnimationProperty::Rotation},
    {"scale", AnimationProperty::Scale},       {"active", AnimationProperty::Active},
    {"color", AnimationProperty::Color},       {"alpha", AnimationProperty::Alpha},
};

struct ArgumentName {
    const char* key;
    ArgumentKind kind;
};
// ReadArgument looks for these keys in an event. The list of allowed keys in ReadEvent repeats
// them, and a key missing there would be reported as unknown.
constexpr ArgumentName ARGUMENTS[] = {
    {"float", ArgumentKind::Float}, {"int", ArgumentKind::Int},    {"bool", ArgumentKind::Bool},
    {"text", ArgumentKind::String}, {"clip", ArgumentKind::Asset},
};

// Numbers of the size scene data allows, so that sums of times and values stay finite.
bool Finite(const json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= ValueParser::MAX_MAGNITUDE;
}

std::string Quoted(const std::string& text) {
    return "'" + TextExcerpt::Of(text) + "'";
}

std::string Shown(const json& value) {
    return TextExcerpt::Of(value.dump());
}

// Whether a path names descendants by non-empty names joined with '/' ("" is the object itself).
bool WellFormedPath(const std::string& path) {
    if (path.empty())
        return true;
    return path.front() != '/' && path.back() != '/' && path.find("//") == std::string::npos;
}

// One file's parse: collects every error with where it was found.
class ControllerParse {
public:
    ControllerParse(const std::string& file, std::vector<std::string>& errors)
        : m_file(file), m_errors(errors) {}

    std::shared_ptr<AnimatorController> Run(const std::string& text, const std::string& name) {
        // The caller's list may already hold errors, so success is judged by whether the count
        // grew, not by whether the list is empty.
        const size_t errors_before = m_errors.size();
        json document;
        std::string error;
        if (!ContentJson::Parse(text, document, error)) {
            Error("", error);
            return nullptr;
        }
        // Created before the sections are read, since they fill it in place and search it for
        // names. It leaves this method only when nothing was reported.
        m_controller = std::make_shared<AnimatorController>(name);
        if (!document.is_object()) {
            Error("", "a controller is a JSON object");
            return nullptr;
        }
        CheckKeys(document, {"triggers", "default", "states", "transitions"}, "");
        ReadTriggers(document);
        ReadStates(document);
        ReadDefault(document);
        ReadTransitions(document);
        return m_errors.size() == errors_before ? m_controller : nullptr;
    }

private:
    void Error(const std::string& where, const std::string& what) {
        m_errors.push_back(m_file + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // Reports keys outside the allowed list, so a misspelt optional key such as "lop" is an error
    // instead of being ignored and leaving the default in force. The object must already be known
    // to be a JSON object.
    void CheckKeys(const json& object, std::initializer_list<const char*> allowed, const std::string& where) {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (const char* name : allowed)
                known = known || key == name;
            if (!known)
                Error(where, "unknown key " + Quoted(key));
        }
    }

    void ReadTriggers(const json& document) {
        if (!document.contains("triggers"))
            return;
        const json& list = document["triggers"];
        if (!list.is_array()) {
            Error("triggers", "expected an array of names");
            return;
        }
        for (const json& trigger : list) {
            // The type is tested first because get<std::string> throws on a value that is not a
            // string.
            if (!trigger.is_string() || trigger.get<std::string>().empty())
                Error("triggers", "a trigger is a non-empty name");
            else if (m_controller->FindTrigger(trigger.get<std::string>()) >= 0)
                Error("triggers", "trigger " + Quoted(trigger.get<std::string>()) + " is declared twice");
            else
                m_controller->triggers.push_back(trigger.get<std::string>());
        }
    }

    void ReadStates(const json& document) {
        if (!document.contains("states") || !document["states"].is_array() || document["states"].empty()) {
            Error("states", "a controller needs a non-empty array of states");
            return;
        }
        const json& states = document["states"];
        // Names first: exits may name states further down the file.
        for (size_t i = 0; i < states.size(); ++i) {
            // A state is added even for a bad entry, so that index i means the same state in the
            // file and in the controller; the second loop below depends on it.
            AnimatorState& state = m_controller->states.emplace_back();
            const json& entry = states[i];
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                entry["name"].get<std::string>().empty()) {
                Error("states[" + std::to_string(i) + "]", "a state is an object with a non-empty \"name\"");
                continue;
            }
            state.name = entry["name"].get<std::string>();
            // The state is already in the list, so FindState returns i itself when the name is new
            // and a smaller index when an earlier state has it.
            if (state.name == ANY_STATE)
                Error(StateWhere(i), "'*' stands for any state and cannot name one");
            else if (m_controller->FindState(state.name) != static_cast<int>(i))
                Error(StateWhere(i), "the name is taken by an earlier state");
        }
        // Entries that are not objects were reported above. An object without a usable name is
        // still read here, so its other mistakes show in the same run.
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].is_object())
                ReadState(states[i], m_controller->states[i], StateWhere(i));
    }

    std::string StateWhere(size_t index) const { return "state " + Quoted(m_controller->states[index].name); }

    void ReadState(const json& entry, AnimatorState& state, const std::string& where) {
        CheckKeys(entry, {"name", "length", "loop", "tracks", "events", "exit"}, where);
        // Latest time of the tracks' last keys and the events. Both lists must be read before the
        // length is settled below.
        float last_time = 0.0f;
        ReadList(entry, "tracks", where,
                 [&](const json& item, const std::string& at) { ReadTrack(item, state, at, last_time); });
        ReadList(entry, "events", where,
                 [&](const json& item, const std::string& at) { ReadEvent(item, state, at, last_time); });
        // Events may stand in the file in any order. The stable sort keeps file order among events
        // with the same time.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // Without a "length" the clip ends at its last key or event. With a last key at 1.5 and an
        // event at 2, the length is 2; a given length of 3 extends the clip, while 1 is an error.
        state.length = last_time;
        if (entry.contains("length")) {
            if (!Finite(entry["length"]) || entry["length"].get<float>() < 0.0f)
                Error(where, "\"length\" is a number of seconds, 0 or more");
            else if (entry["length"].get<float>() < last_time)
                Error(where, "keys or events lie after the clip's length");
            else
                state.length = entry["length"].get<float>();
        }
        if (entry.contains("loop") && !entry["loop"].is_boolean())
            Error(where, "\"loop\" is true or false");
        // The type is tested again because a wrong one was only reported above, and get<bool>
        // would throw on it.
        state.loop = entry.contains("loop") && entry["loop"].is_boolean() && entry["loop"].get<bool>();
        if (state.loop && state.length < MIN_LOOP_LENGTH)
            Error(where, "a looping clip needs a length of at least 0.01 seconds");
        if (entry.contains("exit"))
            ReadExit(entry["exit"], state, where);
    }

    // Calls read_one for each element of an optional array, passing a location such as "state
    // 'Idle': tracks[0]" for its messages. A missing key counts as an empty list; a value that is
    // not an array is an error.
    template <typename F>
    void ReadList(const json& entry, const char* key, const std::string& where, F&& read_one) {
        if (!entry.contains(key))
            return;
        if (!entry[key].is_array()) {
            Error(where, Quoted(key) + " is an array");
            return;
        }
        for (size_t i = 0; i < entry[key].size(); ++i)
            read_one(entry[key][i],
                     (where.empty() ? "" : where + ": ") + key + "[" + std::to_string(i) + "]");
    }

    void ReadTrack(const json& entry, AnimatorState& state, const std::string& where, float& last_time) {
        if (!entry.is_object()) {
            Error(where, "a track is an object");
            return;
        }
        CheckKeys(entry, {"path", "property", "interpolation", "keys"}, where);
        AnimationTrack track;
        // A missing path means the animator's own object. A value of the wrong type becomes "" as
        // well, but is reported just below.
        const json path_value = entry.contains("path") ? entry["path"] : json("");
        const std::string path = path_value.is_string() ? path_value.get<std::string>() : "";
        if (!path_value.is_string() || !WellFormedPath(path))
            Error(where,
                  "\"path\" is a relative object path like \"Body/Eyes\", or \"\" for the object itself");
        track.path_index = PathIndex(path);
        // Keys cannot be interpreted without the property, since it decides the form of their
        // values, so the rest of the track is skipped.
        if (!ReadProperty(entry, track, where))
            return;
        ReadInterpolation(entry, track, where);
        if (!entry.contains("keys") || !entry["keys"].is_array() || entry["keys"].empty()) {
            Error(where, "a track needs a non-empty array of [time, value] keys");
            return;
        }
        for (size_t i = 0; i < entry["keys"].size(); ++i)
            ReadKey(entry["keys"][i], track, where + ": keys[" + std::to_string(i) + "]");
        // The last key has the latest time because ReadKey keeps the list in time order. The list
        // can be empty here when no key was accepted.
        if (!track.keys.empty())
            last_time = std::max(last_time, track.keys.back().time);
        state.tracks.push_back(std::move(track));
    }

    bool ReadProperty(const json& entry, AnimationTrack& track, const std::string& where) {
        const std::string name = entry.contains("property") && entry["property"].is_string()
                                     ? entry["property"].get<std::string>()
                                     : "";
        for (const PropertyName& p : PROPERTIES)
            if (name == p.name) {
                track.property = p.property;
                return true;
            }
        Error(where, "\"property\" is one of position, rotation, scale, active, color, alpha");
        return false;
    }

    // Needs track.property to be set already. An active flag has nothing between on and off, so it
    // defaults to step and refuses the other modes; the other properties default to linear.
    void ReadInterpolation(const json& entry, AnimationTrack& track, const std::string& where) {
        const bool flag = track.property == AnimationProperty::Active;
        track.interpolation = flag ? KeyInterpolation::Step : KeyInterpolation::Linear;
        if (!entry.contains("interpolation"))
            return;
        const json& v = entry["interpolation"];
        const std::string name = v.is_string() ? v.get<std::string>() : "";
        if (name == "step")
            track.interpolation = KeyInterpolation::Step;
        else if (name == "linear" && !flag)
            track.interpolation = KeyInterpolation::Linear;
        else if (name == "smooth" && !flag)
            track.interpolation = KeyInterpolation::Smooth;
        else
            Error(where, flag ? "an active track only steps" : "\"interpolation\" is linear, step or smooth");
    }

    void ReadKey(const json& entry, AnimationTrack& track, const std::string& where) {
        // The order of the tests matters: the elements are looked at only once the entry is known
        // to be an array of two.
        if (!entry.is_array() || entry.size() != 2 || !Finite(entry[0]) || entry[0].get<float>() < 0.0f) {
            Error(where, "a key is [time, value] with a time of 0 or more seconds");
            return;
        }
        AnimationKey key;
        key.time = entry[0].get<float>();
        // Only a step backwards is refused, so two keys may share a time. The comparison is with
        // the last accepted key, as a rejected one is never stored.
        if (!track.keys.empty() && key.time < track.keys.back().time) {
            Error(where, "keys must be in time order");
            return;
        }
        const std::string error = ReadValue(entry[1], track.property, key.value);
        if (!error.empty()) {
            Error(where, error);
            return;
        }
        track.keys.push_back(key);
    }

    // Packs a value into four floats whose use depends on the property: x and y for position and
    // scale, one number for rotation and alpha, 1 or 0 for active, and r, g, b, a for color.
    // Returns "" on success, else the reason, in which case the caller drops the key.
    static std::string ReadValue(const json& v, AnimationProperty property, std::array<float, 4>& out) {
        switch (property) {
        case AnimationProperty::Position:
        case AnimationProperty::Scale:
            // A single number scales both axes, so 2 is stored as x 2 and y 2. Other values go on
            // to the [x, y] check.
            if (property == AnimationProperty::Scale && Finite(v)) {
                out = {v.get<float>(), v.get<float>(), 0.0f, 0.0f};
                return "";
            }
            if (!v.is_array() || v.size() != 2 || !Finite(v[0]) || !Finite(v[1]))
                return property == AnimationProperty::Scale ? "a scale is [x, y] or one number"
                                                            : "a position is [x, y]";
            out = {v[0].get<float>(), v[1].get<float>(), 0.0f, 0.0f};
            return "";
        case AnimationProperty::Rotation:
        case AnimationProperty::Alpha:
            if (!Finite(v))
                return property == AnimationProperty::Rotation ? "a rotation is a number of degrees"
                                                               : "an alpha is a number";
            out = {v.get<float>(), 0.0f, 0.0f, 0.0f};
            return "";
        case AnimationProperty::Active:
            if (!v.is_boolean())
                return "an active flag is true or false";
            out = {v.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
            return "";
        case AnimationProperty::Color: {
            Color color;
            const std::string error = ValueParser::ParseColor(v, color);
            out = {color.r, color.g, color.b, color.a};
            return error;
        }
        }
        return "";
    }

    // Adds the event only if its argument could be read. An unsuitable operation is reported but
    // the event is still added, which does no harm because the error already prevents the
    // controller from being returned.
    void ReadEvent(const json& entry, AnimatorState& state, const std::string& where, float& last_time) {
        if (!entry.is_object() || !entry.contains("time") || !Finite(entry["time"]) ||
            entry["time"].get<float>() < 0.0f || !entry.contains("operation") ||
            !entry["operation"].is_string()) {
            Error(where, "an event is {\"time\": seconds, \"operation\": name} with an optional argument");
            return;
        }
        CheckKeys(entry, {"time", "operation", "float", "int", "bool", "text", "clip"}, where);
        AnimationEvent event;
        event.time = entry["time"].get<float>();
        event.operation = entry["operation"].get<std::string>();
        if (!ReadArgument(entry, event.argument, where))
            return;
        CheckOperation(event, where);
        last_time = std::max(last_time, event.time);
        state.events.push_back(std::move(event));
    }

    // Goes through the known argument keys, not the entry's own, and converts the one that is
    // present. With none present the argument stays as it was constructed. Returns false once an
    // error has been reported.
    bool ReadArgument(const json& entry, OperationArgument& argument, const std::string& where) {
        int given = 0;
        for (const ArgumentName& a : ARGUMENTS) {
            if (!entry.contains(a.key))
                continue;
            ++given;
            const json& v = entry[a.key];
            argument.kind = a.kind;
            bool fits = false;
            switch (a.kind) {
            case ArgumentKind::Float:
                fits = Finite(v);
                argument.number = fits ? v.get<float>() : 0.0f;
                break;
            case ArgumentKind::Int:
                // ParseInt returns an error text, so an empty result means that the number was
                // stored.
                fits = ValueParser::ParseInt(v, argument.integer).empty();
                break;
            case ArgumentKind::Bool:
                fits = v.is_boolean();
                argument.flag = fits && v.get<bool>();
                break;
            case ArgumentKind::String:
                fits = v.is_string();
                argument.text = fits ? v.get<std::string>() : "";
                break;
            case ArgumentKind::Asset:
                // The clip is resolved by name now and the event keeps the result, so clips have
                // to be in the asset library before this file is read.
                argument.asset =
                    v.is_string() ? AssetLibrary::Find<AudioClip>(v.get<std::string>()) : nullptr;
                fits = argument.asset != nullptr;
                break;
            case ArgumentKind::None:
            case ArgumentKind::Enum: // not among an event's argument keys
                break;
            }
            if (!fits) {
                Error(where, a.kind == ArgumentKind::Asset
                                 ? "no audio clip named " + Shown(v)
                                 : Quoted(a.key) + " must be " + AnimationEvent::Describe(a.kind));
                return false;
            }
        }
        // Each key found overwrites the kind, so with two keys, such as "float" and "int", the
        // argument would mix both. The count catches this after the loop.
        if (given > 1) {
            Error(where, "an event has at most one argument");
            return false;
        }
        return true;
    }

    // Any registered component type may be the target; the animator's object is checked when
    // a scene uses the controller.
    void CheckOperation(const AnimationEvent& event, const std::string& where) {
        bool named = false;
        for (const ComponentTypeInfo* type : ComponentRegistry::All()) {
            named = named || type->FindOperation(event.operation);
            // This lookup also gets the argument, and Fits then confirms the match, including that
            // an asset argument is meant to be an audio clip.
            const OperationInfo* op = type->FindOperation(event.operation, event.argument);
            if (op && event.Fits(*op))
                return;
        }
        if (!named)
            Error(where, "unknown operation " + Quoted(event.operation));
        else
            Error(where, "no operation " + Quoted(event.operation) + " takes " +
                             AnimationEvent::Describe(event.argument.kind));
    }

    // Runs after the clip's length is settled and after the names of all states are known, so an
    // exit may lead to a state further down the file.
    void ReadExit(const json& exit, AnimatorState& state, const std::string& where) {
        if (!exit.is_object() || !exit.contains("to") || !exit["to"].is_string()) {
            Error(where, "\"exit\" is {\"to\": state} with an optional \"time\" in seconds");
            return;
        }
        CheckKeys(exit, {"to", "time"}, where + ": exit");
        state.exit_to = m_controller->FindState(exit["to"].get<std::string>());
        if (state.exit_to < 0)
            Error(where, "exit to unknown state " + Shown(exit["to"]));
        // Without a "time" the state is left when its clip has played through once. A given time
        // may be longer than the clip: a looping clip of 1 second with time 3 plays three rounds
        // first.
        state.exit_time = state.length;
        if (exit.contains("time")) {
            if (Finite(exit["time"]))
                state.exit_time = exit["time"].get<float>();
            else
                Error(where, "the exit time is a number of seconds");
        }
        // Also catches an exit without a "time" on a clip of length 0, which would otherwise leave
        // the state the moment it is entered.
        if (state.exit_time <= 0.0f)
            Error(where, "the exit time must be above 0 seconds");
    }

    void ReadDefault(const json& document) {
        if (!document.contains("default"))
            return;
        const json& v = document["default"];
        // A value that is not a string takes the same path as an unknown name. With no "default"
        // key the index stays 0, the first state in the file.
        m_controller->default_state = v.is_string() ? m_controller->FindState(v.get<std::string>()) : -1;
        if (m_controller->default_state < 0) {
            Error("default", "no state named " + Shown(v));
            m_controller->default_state = 0;
        }
    }

    void ReadTransitions(const json& document) {
        if (!document.contains("transitions"))
            return;
        ReadList(document, "transitions", "",
                 [&](const json& item, const std::string& at) { ReadTransition(item, at); });
    }

    // Resolves the names to indices and files the transition under its source state, or under the
    // any-state list for "*". Lists grow in file order, which is the order the controller promises
    // for them.
    void ReadTransition(const json& entry, const std::string& where) {
        if (!entry.is_object() || !entry.contains("from") || !entry.contains("trigger") ||
            !entry.contains("to") || !entry["from"].is_string() || !entry["trigger"].is_string() ||
            !entry["to"].is_string()) {
            Error(where, "a transition is {\"from\": state or \"*\", \"trigger\": name, \"to\": state}");
            return;
        }
        CheckKeys(entry, {"from", "trigger", "to"}, where);
        const std::string from = entry["from"].get<std::string>();
        AnimatorTransition transition;
        transition.trigger = m_controller->FindTrigger(entry["trigger"].get<std::string>());
        transition.to = m_controller->FindState(entry["to"].get<std::string>());
        const int from_index = from == ANY_STATE ? -1 : m_controller->FindState(from);
        // The three names are checked independently, so one entry can report an undeclared trigger
        // and two unknown states together.
        bool ok = true;
        if (transition.trigger < 0)
            ok = Fail(where, "undeclared trigger " + Shown(entry["trigger"]));
        if (transition.to < 0)
            ok = Fail(where, "unknown state " + Shown(entry["to"]));
        if (from != ANY_STATE && from_index < 0)
            ok = Fail(where, "unknown state " + Shown(entry["from"]));
        if (!ok)
            return;
        // Unknown source states have returned above, so a negative index can only mean "*" here.
        if (from_index < 0)
            m_controller->any_state_transitions.push_back(transition);
        else
            m_controller->states[from_index].transitions.push_back(transition);
    }

    bool Fail(const std::string& where, const std::string& what) {
        Error(where, what);
        return false;
    }

    // Gives equal paths one shared index, adding a path when it is first met. Tracks on "Body", ""
    // and "Body" again get 0, 1 and 0, and the controller stores two paths.
    int PathIndex(const std::string& path) {
        auto& paths = m_controller->paths;
        for (size_t i = 0; i < paths.size(); ++i)
            if (paths[i] == path)
                return static_cast<int>(i);
        paths.push_back(path);
        return static_cast<int>(paths.size()) - 1;
    }

    const std::string& m_file;
    std::vector<std::string>& m_errors;
    std::shared_ptr<AnimatorController> m_controller;
};
} // namespace

std::shared_ptr<AnimatorController> AnimatorControllerReader::Read(const std::string& text,
                                                                   const std::string& name,
                                                                   const std::string& file,
                                                                   std::vector<std::string>& errors) {
    // The parse object keeps references to file and errors, so it must not outlive this call; as a
    // temporary it ends with the statement.
    return ControllerParse(file, errors).Run(text, name);
}
