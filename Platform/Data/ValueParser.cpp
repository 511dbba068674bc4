/*
 * Turns JSON values from scene data into typed component fields and operation arguments, and turns
 * fields back into JSON. Parse and ParseArgument choose a parser by kind and share the small ones
 * in the unnamed namespace. Errors travel upwards as text, and some callers put context in front,
 * such as a list index or the operation's form. Output is meaningful only when the returned text
 * is empty, because several parsers fill it step by step. Enumerations, assets and layers are
 * looked up by name, so they must be registered before parsing. Write goes the other way and also
 * covers references, which Parse refuses.
 */
#include "Platform/Data/ValueParser.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "Platform/Core/Scheduler.h"
#include "Platform/Core/TextExcerpt.h"
#include "Platform/Core/TextLimit.h"

using json = nlohmann::json;

namespace {
using ValueParser::MAX_MAGNITUDE;
using ValueParser::ParseFloat;

// The type test must come first, because get<double>() throws on a value that isn't a number. The
// comparison is done in double, before any narrowing to float, and NaN fails it as well as
// infinity. The limit itself passes: 1e6 is accepted, 1000001 is not.
bool Finite(const json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= MAX_MAGNITUDE;
}

// The size is tested before the elements are indexed, and out is written only once both numbers
// have passed, so a refused value leaves it unchanged.
std::string ParseVector2(const json& v, Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !Finite(v[0]) || !Finite(v[1]))
        return "expected [x, y] with finite numbers of at most 1e6 in size";
    out = {v[0].get<float>(), v[1].get<float>()};
    return "";
}

std::string ParseText(const json& v, std::string& out) {
    if (!v.is_string())
        return "expected a text";
    // A reference to the string inside the JSON value, so an overlong text is refused without
    // being copied first. The limit counts bytes, so a character outside ASCII uses up more than
    // one.
    const std::string& text = v.get_ref<const std::string&>();
    if (text.size() > TextLimit::MAX_BYTES)
        return "is a text of " + std::to_string(text.size()) + " bytes; texts hold at most " +
               std::to_string(TextLimit::MAX_BYTES);
    out = text;
    return "";
}

// Runs parse_one over the array and stops at the first bad entry. Whatever out held before is
// replaced, and an empty array gives an empty list. After a failure out keeps the entries read so
// far.
template <typename T, typename F>
std::string ParseList(const json& v, std::vector<T>& out, F parse_one) {
    if (!v.is_array())
        return "expected an array";
    out.clear();
    for (const json& item : v) {
        T value{};
        std::string error = parse_one(item, value);
        // One value is stored for each entry that passed, so out.size() is the zero-based index of
        // the failing one: [1, 2, "x"] read as floats gives "entry 2: expected a finite number".
        if (!error.empty())
            return "entry " + std::to_string(out.size()) + ": " + error;
        out.push_back(value);
    }
    return "";
}

// Accepts only the registered name, matched exactly, case included. A number falls through to the
// same message as an unknown name, which lists the names that would work. Only field.enum_type is
// read from field, and ParseEnumArgument relies on that.
std::string ParseEnum(const FieldInfo& field, const json& v, int& out) {
    const EnumInfo* info = ComponentRegistry::FindEnum(field.enum_type);
    if (!info)
        return "enumeration is not registered";
    if (v.is_string()) {
        for (const auto& [name, value] : info->values)
            if (name == v.get<std::string>()) {
                out = value;
                return "";
            }
    }
    std::string names;
    for (const auto& [name, value] : info->values)
        names += (names.empty() ? "" : ", ") + name;
    return "expected one of " + info->name + ": " + names;
}

// An enumeration argument names its enumeration, so a text argument never passes for one:
// {"SystemLanguage": "French"}.
std::string ParseEnumArgument(const OperationInfo& op, const json& v, OperationArgument& out) {
    const EnumInfo* info = ComponentRegistry::FindEnum(op.enum_type);
    if (!info)
        return "enumeration is not registered";
    out.enum_type = op.enum_type;
    const std::string form = "operation '" + op.name + "' takes {\"" + info->name + "\": name}";
    // Exactly one member is allowed, so an extra key is refused rather than ignored. The contains
    // test also has to precede v[info->name] below, since indexing a const JSON object needs the
    // key to exist.
    if (!v.is_object() || v.size() != 1 || !v.contains(info->name))
        return form;
    // A stand-alone FieldInfo carrying just the enumeration's type is enough to reuse ParseEnum's
    // lookup and its list of names.
    FieldInfo field;
    field.enum_type = op.enum_type;
    const std::string error = ParseEnum(field, v[info->name], out.integer);
    return error.empty() ? "" : form + ": " + error;
}

// Takes three forms: a raw number, the text "everything", or an array of layer names. An empty
// array is valid and selects no layer.
std::string ParseLayerMask(const json& v, LayerMask& out) {
    // Checked as 64 bits before narrowing, so 4294967296 is refused instead of becoming 0.
    // Negative numbers and fractions aren't unsigned integers and end in the message below.
    if (v.is_number_unsigned() && v.get<uint64_t>() <= UINT32_MAX) {
        out.bits = static_cast<uint32_t>(v.get<uint64_t>());
        return "";
    }
    if (v.is_number())
        return "expected a mask of 32 bits, layer names or \"everything\"";
    if (v.is_string() && v.get<std::string>() == "everything") {
        out.bits = 0xFFFFFFFFu;
        return "";
    }
    if (!v.is_array())
        return "expected an array of layer names";
    out.bits = 0;
    for (const json& name : v) {
        // A non-string entry takes the same -1 path as an unknown name, so get<std::string>()
        // never runs on the wrong type.
        const int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0)
            return "unknown layer " + TextExcerpt::Of(name.dump());
        // Each layer sets its own bit, so layers 0 and 3 give 1 | 8 = 9, and a name listed twice
        // changes nothing. The shift needs layer numbers below 32.
        out.bits |= 1u << layer;
    }
    return "";
}

// Returns 0 to 15, or -1 for a character that isn't a hex digit; HexColor tests for the negative
// value before combining two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa", read by hand: sscanf cost more than all of a scene's other fields.
std::string HexColor(const std::string& text, Color& out) {
    const char* form = "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]";
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return form;
    // Alpha starts at 1, so the six-digit form comes out opaque.
    float channels[4] = {1, 1, 1, 1};
    // Steps through digit pairs at 1, 3, 5 and, with nine characters, 7; i / 2 maps those to
    // channels 0 to 3. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502, 0, and the preset alpha
    // of 1.
    for (size_t i = 1; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return form;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return "";
}

// A component is written as its object's path, "#" and its type name. A null pointer fails both
// casts and becomes JSON null, so callers needn't test for an empty reference.
json PathOf(const Object* object) {
    if (const auto* o = dynamic_cast<const GameObject*>(object))
        return o->Path();
    if (const auto* c = dynamic_cast<const Component*>(object))
        return c->gameObject().Path() + "#" + c->TypeName();
    return nullptr;
}
} // namespace

namespace ValueParser {

std::string ParseFloat(const json& v, float& out) {
    if (!v.is_number())
        return "expected a finite number";
    // Tested apart from the type so that a number that is too large gets a message about its
    // range.
    if (!Finite(v))
        return "is out of range: numbers in scene data are at most 1e6 in size";
    out = v.get<float>();
    return "";
}

// A literal with a fraction part is stored as floating point, so 3.0 is refused although its value
// is whole.
std::string ParseInt(const json& v, int& out) {
    if (!v.is_number_integer())
        return "expected a whole number";
    // The JSON library keeps non-negative literals as unsigned. Those are compared as uint64_t,
    // because reading 18446744073709551615 as int64_t would turn it into -1 and let it through.
    const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                             : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    if (!fits)
        return "is out of range for a whole number";
    out = static_cast<int>(v.get<int64_t>());
    return "";
}

// Parse refuses all six of these kinds as not settable, so a caller has to handle them separately.
bool IsReference(FieldKind kind) {
    switch (kind) {
    case FieldKind::Object:
    case FieldKind::ObjectList:
    case FieldKind::Component:
    case FieldKind::ComponentList:
    case FieldKind::Binding:
    case FieldKind::BindingList:
        return true;
    default:
        return false;
    }
}

// default_z fills in only when the array has two numbers: [1, 2] with a default of 5 gives (1, 2,
// 5), while [1, 2, 0] keeps its 0.
std::string ParseVector3(const json& v, Vector3& out, float default_z) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        return "expected [x, y] or [x, y, z]";
    for (const json& c : v)
        if (!Finite(c))
            return "expected finite numbers of at most 1e6 in size";
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : default_z};
    return "";
}

// Array components are bounded only by Finite, not clamped to 0..1, so [2, 1, 1] is accepted and
// keeps its 2. With three components alpha stays 1.
std::string ParseColor(const json& v, Color& out) {
    if (v.is_string())
        return HexColor(v.get<std::string>(), out);
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!Finite(v[i]))
                return "expected finite colour components";
            c[i] = v[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return "";
    }
    return "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]";
}

// A plain number becomes a constant curve. An array is read in two passes: the first collects and
// checks the keys, the second works out tangents for keys that gave none, which needs both
// neighbours to be present.
std::string ParseCurve(const json& v, Curve& out) {
    if (v.is_number()) {
        float constant = 0.0f;
        std::string error = ParseFloat(v, constant);
        if (error.empty())
            out = Curve::Constant(constant);
        return error;
    }
    if (!v.is_array() || v.empty())
        return "expected a non-empty array of keys [time, value] or [time, value, in, out]";
    out.keys.clear();
    for (const json& k : v) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            return "a curve key is [time, value] or [time, value, in tangent, out tangent]";
        for (const json& c : k)
            if (!Finite(c))
                return "expected finite numbers in curve keys";
        CurveKey key{k[0].get<float>(), k[1].get<float>()};
        if (k.size() == 4) {
            key.in_tangent = k[2].get<float>();
            key.out_tangent = k[3].get<float>();
        }
        // Equal times are allowed, so two keys may share a time to make a jump; only going back in
        // time is refused.
        if (!out.keys.empty() && key.time < out.keys.back().time)
            return "curve keys must be in time order";
        out.keys.push_back(key);
    }
    // Keys of two numbers are joined by straight segments.
    for (size_t i = 0; i < out.keys.size(); ++i) {
        // The first pass stored exactly one key per entry, so v[i] and out.keys[i] belong
        // together. Keys with four numbers keep the tangents they were given.
        if (v[i].size() == 4)
            continue;
        const CurveKey* prev = i > 0 ? &out.keys[i - 1] : nullptr;
        const CurveKey* next = i + 1 < out.keys.size() ? &out.keys[i + 1] : nullptr;
        // Gives 0 where there is no neighbour or both keys share a time, which also avoids
        // dividing by zero. For [0, 0], [2, 4], [3, 4] the middle key gets (4 - 0) / (2 - 0) = 2
        // going in and 0 going out.
        auto slope = [](const CurveKey* a, const CurveKey* b) {
            return a && b && b->time > a->time ? (b->value - a->value) / (b->time - a->time) : 0.0f;
        };
        out.keys[i].in_tangent = slope(prev, &out.keys[i]);
        out.keys[i].out_tangent = slope(&out.keys[i], next);
    }
    return "";
}

std::string Parse(const FieldInfo& field, const json& v, void* address) {
    switch (field.kind) {
    case FieldKind::Bool:
        if (!v.is_boolean())
            return "expected true or false";
        *static_cast<bool*>(address) = v.get<bool>();
        return "";
    case FieldKind::Int:
        return ParseInt(v, *static_cast<int*>(address));
    case FieldKind::Float:
        return ParseFloat(v, *static_cast<float*>(address));
    case FieldKind::String:
        return ParseText(v, *static_cast<std::string*>(address));
    case FieldKind::Vector2:
        return ParseVector2(v, *static_cast<Vector2*>(address));
    case FieldKind::Vector3:
        return ParseVector3(v, *static_cast<Vector3*>(address));
    case FieldKind::Color:
        return ParseColor(v, *static_cast<Color*>(address));
    case FieldKind::Curve:
        return ParseCurve(v, *static_cast<Curve*>(address));
    case FieldKind::KeyCode: {
        // KeyCode::None doubles as the failure value, so it is accepted only when the text is
        // literally "none".
        const KeyCode key = v.is_string() ? KeyCodeFromName(v.get<std::string>()) : KeyCode::None;
        if (key == KeyCode::None && v != "none")
            return "unknown key name " + TextExcerpt::Of(v.dump());
        *static_cast<KeyCode*>(address) = key;
        return "";
    }
    case FieldKind::LayerMask:
        return ParseLayerMask(v, *static_cast<LayerMask*>(address));
    case FieldKind::Enum:
        // Enumeration fields are written through an int pointer, so their storage must be that of
        // an int.
        return ParseEnum(field, v, *static_cast<int*>(address));
    case FieldKind::Asset: {
        // Null clears the field only if it is optional. Any other value that isn't a string skips
        // the lookup and is reported like an unknown name.
        if (v.is_null()) {
            if (!field.optional)
                return "missing required " + field.asset_type;
            *static_cast<const Asset**>(address) = nullptr;
            return "";
        }
        const Asset* asset =
            v.is_string() ? AssetLibrary::Find(field.asset_type, v.get<std::string>()) : nullptr;
        if (!asset)
            return "no " + field.asset_type + " named " + TextExcerpt::Of(v.dump());
        *static_cast<const Asset**>(address) = asset;
        return "";
    }
    case FieldKind::FloatList:
        return ParseList<float>(v, *static_cast<std::vector<float>*>(address), ParseFloat);
    case FieldKind::StringList:
        return ParseList<std::string>(v, *static_cast<std::vector<std::string>*>(address), ParseText);
    case FieldKind::Vector2List:
        return ParseList<Vector2>(v, *static_cast<std::vector<Vector2>*>(address), ParseVector2);
    case FieldKind::Vector3List:
        // ParseVector3 has a third parameter, and its default is lost when the function is passed
        // as a value; the lambda restores the two-argument call that ParseList makes.
        return ParseList<Vector3>(v, *static_cast<std::vector<Vector3>*>(address),
                                  [](const json& item, Vector3& out) { return ParseVector3(item, out); });
    default:
        return "cannot be set from scene data";
    }
}

std::string ParseArgument(const OperationInfo& op, const json& v, OperationArgument& out) {
    // Clears whatever an earlier parse left, so only the member matching the kind differs from its
    // default.
    out = {};
    out.kind = op.argument;
    switch (op.argument) {
    case ArgumentKind::None:
        return v.is_null() ? "" : "operation '" + op.name + "' takes no argument";
    case ArgumentKind::Float:
        if (!Finite(v))
            return "operation '" + op.name + "' takes a number";
        out.number = v.get<float>();
        return "";
    case ArgumentKind::Int:
        if (!ParseInt(v, out.integer).empty())
            return "operation '" + op.name + "' takes a whole number";
        return "";
    case ArgumentKind::Bool:
        if (!v.is_boolean())
            return "operation '" + op.name + "' takes true or false";
        out.flag = v.get<bool>();
        return "";
    case ArgumentKind::String:
        // Checked here as well as in ParseText so that a wrong type is reported with the
        // operation's name; ParseText then only has the length left to refuse.
        if (!v.is_string())
            return "operation '" + op.name + "' takes a text";
        return ParseText(v, out.text);
    case ArgumentKind::Asset:
        out.asset = v.is_string() ? AssetLibrary::Find(op.asset_type, v.get<std::string>()) : nullptr;
        return out.asset ? "" : "operation '" + op.name + "' takes the name of a " + op.asset_type;
    case ArgumentKind::Enum:
        return ParseEnumArgument(op, v, out);
    }
    return "";
}

// The result is meant for reading, not always for loading back: an enumeration comes out as its
// number, while ParseEnum takes only names. The casts rest on the same match of kind and address
// as in Parse.
json Write(const FieldInfo& field, const void* address) {
    switch (field.kind) {
    case FieldKind::Bool:
        return *static_cast<const bool*>(address);
    case FieldKind::Int:
    case FieldKind::Enum:
        return *static_cast<const int*>(address);
    case FieldKind::Float:
        return *static_cast<const float*>(address);
    case FieldKind::String:
        return *static_cast<const std::string*>(address);
    case FieldKind::Vector2: {
        auto v = *static_cast<const Vector2*>(address);
        return json::array({v.x, v.y});
    }
    case FieldKind::Vector3: {
        auto v = *static_cast<const Vector3*>(address);
        return json::array({v.x, v.y, v.z});
    }
    case FieldKind::Color: {
        auto c = *static_cast<const Color*>(address);
        return json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::KeyCode:
        return std::string(KeyCodeName(*static_cast<const KeyCode*>(address)));
    case FieldKind::LayerMask:
        return static_cast<const LayerMask*>(address)->bits;
    case FieldKind::Object:
        return PathOf(static_cast<const Ref<GameObject>*>(address)->Get());
    case FieldKind::ObjectList: {
        json list = json::array();
        for (const auto& ref : *static_cast<const std::vector<Ref<GameObject>>*>(address))
            list.push_back(PathOf(ref.Get()));
        return list;
    }
    case FieldKind::Component:
        // The component type behind address isn't known here, so the field's ref_ops do the
        // reading; they must be set for both component kinds.
        return PathOf(field.ref_ops->read(address));
    case FieldKind::ComponentList: {
        json list = json::array();
        for (size_t i = 0; i < field.ref_ops->size(address); ++i)
            list.push_back(PathOf(field.ref_ops->at(address, i)));
        return list;
    }
    case FieldKind::Asset: {
        const Asset* asset = *static_cast<const Asset* const*>(address);
        return asset ? json(asset->Name()) : json(nullptr);
    }
    case FieldKind::FloatList:
        return *static_cast<const std::vector<float>*>(address);
    case FieldKind::StringList:
        return *static_cast<const std::vector<std::string>*>(address);
    case FieldKind::Vector2List: {
        json list = json::array();
        for (auto v : *static_cast<const std::vector<Vector2>*>(address))
            list.push_back(json::array({v.x, v.y}));
        return list;
    }
    case FieldKind::Vector3List: {
        json list = json::array();
        for (auto v : *static_cast<const std::vector<Vector3>*>(address))
            list.push_back(json::array({v.x, v.y, v.z}));
        return list;
    }
    case FieldKind::Sequence:
        // A running sequence has no value to show, so the dump says whether the current scheduler
        // still runs it.
        return Scheduler::Current().IsRunning(*static_cast<const SequenceHandle*>(address));
    // These kinds have no written form here and appear as null even when they are set.
    case FieldKind::Curve:
    case FieldKind::Binding:
    case FieldKind::BindingList:
        return nullptr;
    }
    return nullptr;
}
} // namespace ValueParser
