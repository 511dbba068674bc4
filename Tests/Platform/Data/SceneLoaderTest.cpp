/*
 * Loads scenes from JSON text and files and checks both the objects that come out and the errors
 * that are reported. Two small components registered here carry fields of many kinds, one rule and
 * one requirement, for the texts to satisfy or break. Good scenes are inspected through the
 * harness by object name; the table of bad ones must leave the world empty and give the expected
 * wording. Further tests cover the command line, a large scene, long texts, prefabs used as
 * references and folders found in place of files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/TextLimit.h"
#include "Platform/Data/SceneList.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/ProgramRun.h"
#include "Tests/Support/TempFolder.h"

namespace {
enum class Mood { Calm, Angry };
[[maybe_unused]] const bool s_mood =
    ComponentRegistry::AddEnum<Mood>("Mood", {{"calm", Mood::Calm}, {"angry", Mood::Angry}});

class Refs : public Component {
    DECLARE_COMPONENT(Refs);

public:
    float m_speed = 1.0f;
    int m_count = 3;
    Vector3 m_offset;
    Color m_tint;
    Mood m_mood = Mood::Calm;
    LayerMask m_mask;
    Curve m_curve;
    // Registered as a plain Field, so a scene that leaves it out or sets it to null is refused.
    Ref<GameObject> m_object;
    // Optional references may be left out and then stay empty.
    Ref<GameObject> m_maybe;
    Ref<Refs> m_peer;
    std::vector<Ref<GameObject>> m_list;
    bool m_state = false;
};
REGISTER_COMPONENT(Refs) {
    r.Field("m_speed", &Refs::m_speed)
        .Field("m_count", &Refs::m_count)
        .Field("m_offset", &Refs::m_offset)
        .Field("m_tint", &Refs::m_tint)
        .Field("m_mood", &Refs::m_mood)
        .Field("m_mask", &Refs::m_mask)
        .Field("m_curve", &Refs::m_curve)
        .Field("m_object", &Refs::m_object)
        .Optional("m_maybe", &Refs::m_maybe)
        .Optional("m_peer", &Refs::m_peer)
        .Field("m_list", &Refs::m_list)
        .State("m_state", &Refs::m_state)
        .Validate([](const Refs& c, ValidationErrors& e) {
            // Zero breaks the rule as well as negative values. The error names the field only; the
            // loader puts the object and component before it, as in "Self: Refs.m_speed: must be
            // positive".
            if (c.m_speed <= 0)
                e.Add("m_speed", "must be positive");
        });
}

// Uses a Refs of its own object without looking.
class Needy : public Component {
    DECLARE_COMPONENT(Needy);
};
REGISTER_COMPONENT(Needy) {
    // Loading fails when an object has a Needy but no Refs.
    r.Requires<Refs>();
}

class SceneData : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(SceneData, ValuesOfEveryKindAndReferencesAreSet) {
    // A refers to B, which comes later in the text, and B refers back to A, so references can only
    // be settled after both objects exist.
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "A", "id": "a", "layer": "Ground", "position": [1, 2], "rotation": 90, "scale": 2,
         "components": [{"type": "Refs", "id": "refs_a", "m_speed": 2.5, "m_count": 7, "m_offset": [1, 2, 3],
            "m_tint": "#ff000080", "m_mood": "angry", "m_mask": ["Ground", "Player"],
            "m_curve": [[0, 0], [1, 2]], "m_object": "b", "m_peer": {"object": "b", "type": "Refs"},
            "m_list": ["a", "b"]}]},
        {"name": "B", "id": "b", "components": [{"type": "Refs", "m_object": "a", "m_list": []}]}]})"))
        << h.log().Dump();
    Refs* a = h.Get<Refs>("A");
    EXPECT_FLOAT_EQ(a->m_speed, 2.5f);
    EXPECT_EQ(a->m_count, 7);
    EXPECT_EQ(a->m_offset, Vector3(1, 2, 3));
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(a->m_tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->m_mood, Mood::Angry);
    // Ground is layer 8, as the layer of A shows below. Layer 0 was not named, so its bit must be
    // clear.
    EXPECT_TRUE(a->m_mask.Contains(8));
    EXPECT_FALSE(a->m_mask.Contains(0));
    EXPECT_FLOAT_EQ(a->m_curve.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(a->m_object.Get(), h.Find("B"));
    EXPECT_EQ(a->m_peer.Get(), h.Get<Refs>("B"));
    ASSERT_EQ(a->m_list.size(), 2u);
    EXPECT_EQ(a->m_list[0].Get(), h.Find("A"));
    EXPECT_FALSE(a->m_maybe);
    EXPECT_EQ(h.Find("A")->Layer(), 8);
    EXPECT_NEAR(h.Find("A")->GetRotation().ZAngle(), 90.0f, 1e-3);
    EXPECT_FLOAT_EQ(a->m_tint.r, 1.0f);
}

TEST_F(SceneData, PrefabInstancesTakeOverridesAndExposeInnerIds) {
    // The overrides are keyed by ids inside the prefab, here "second". From outside, an inner
    // object is named by the instance's id, a slash and the inner id, as in pair/second.
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"prefab": "TestPair", "id": "pair", "name": "Pair", "position": [5, 0],
         "overrides": {"second": {"position": [0, 3], "components": {"Refs": {"m_speed": 9}}}}},
        {"name": "User", "components": [{"type": "Refs", "m_object": "pair/second", "m_list": ["pair/first"]}]}]})"))
        << h.log().Dump();
    // Find takes a path of names, not of ids, hence the capitals.
    GameObject* second = h.Find("Pair/Second");
    ASSERT_NE(second, nullptr);
    // The overridden position is relative to the parent: (5, 0) of the pair plus (0, 3) gives (5,
    // 3, 0).
    EXPECT_EQ(second->Position(), Vector3(5, 3, 0));
    EXPECT_FLOAT_EQ(second->GetComponent<Refs>()->m_speed, 9.0f);
    EXPECT_EQ(second->GetComponent<Refs>()->m_object.Get(), h.Find("Pair")) << "inner references stay inside";
    EXPECT_EQ(h.Get<Refs>("User")->m_object.Get(), second);
}

struct BadCase {
    const char* name;
    // Only the pointer is kept, so the text must outlive the case.
    const char* scene;
    std::vector<const char*> errors; // each must appear in some error line
};

class BadSceneData : public SceneData, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneData, IsRefusedWithEveryErrorNamed) {
    EXPECT_FALSE(h.LoadText(GetParam().scene, "bad.json"));
    EXPECT_TRUE(h.world().SceneRoots().empty()) << "nothing half-loaded";
    for (const char* expected : GetParam().errors) {
        bool found = false;
        // An expected text may be part of any error line, in any order. Errors beyond the expected
        // ones do not fail the test.
        for (const std::string& e : h.Errors())
            found = found || e.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << "missing error: " << expected << "\n" << h.log().Dump();
    }
}

// The references a Refs needs to load, so that a case adds only its own fault. "self" is the id
// that Scene gives the object.
const char* OK_REFS = R"("m_object": "self", "m_list": [])";
std::string Scene(const std::string& component_fields) {
    return R"({"objects": [{"name": "Self", "id": "self", "components": [{"type": "Refs", )" +
           component_fields + "}]}]}";
}
// These texts live at namespace scope because the cases keep pointers taken with c_str().
const std::string WRONG_TYPE = Scene(std::string(OK_REFS) + R"(, "m_speed": "fast")");
const std::string UNKNOWN_FIELD = Scene(std::string(OK_REFS) + R"(, "m_sped": 1)");
const std::string STATE_FIELD = Scene(std::string(OK_REFS) + R"(, "m_state": true)");
const std::string MISSING_REF = Scene(R"("m_list": [])");
// Two references fail, one of them in a list beside a good one, and both must be reported.
const std::string DANGLING = Scene(R"("m_object": "ghost", "m_list": ["self", "ghost2"])");
const std::string BAD_ENUM = Scene(std::string(OK_REFS) + R"(, "m_mood": "sleepy")");
const std::string BROKEN_RULE = Scene(std::string(OK_REFS) + R"(, "m_speed": -1)");
// count objects, each the only child of the one before.
std::string Nested(int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i)
        text += R"({"name": "N", "children": [)";
    for (int i = 0; i < count; ++i)
        text += "]}";
    return text + "]}";
}
// One object past the limit of 100. The text is only 2 + 2 * 101 = 204 levels deep, under the text
// limit of 400, so the object limit is the one reported.
const std::string DEEP_OBJECTS = Nested(101);
// 40002 levels: a reader that called itself for each one could run out of stack before it reported
// anything.
const std::string DEEP_TEXT = Nested(20000);
// Closing brackets and a quote in comments must not hide how deep the text nests.
const std::string DEEP_BEHIND_COMMENTS = "/* ]]]] \" *//* } */ // }}}} \"\n" + Nested(500);
// 1e308 fits a double but not the float m_speed. 4294967296 is 2 to the 32nd, one more than 32
// bits can hold, for both the whole number and the mask.
const std::string OUTSIZED =
    Scene(std::string(OK_REFS) + R"(, "m_speed": 1e308, "m_count": 4294967296, "m_mask": 4294967296)");
// The fields close the first component in the middle and open a second, which Scene then closes,
// so one load holds two faulty components.
const std::string WRONG_JSON_TYPES =
    Scene(std::string(OK_REFS) + R"(, "enabled": 2}, {"type": "Refs", "id": 3, )" + OK_REFS);
const std::string WRONG_COMPONENT =
    Scene(R"("m_object": "self", "m_list": [], "m_peer": {"object": "self", "type": "Probe"})");

// Most expected texts follow the form file: object path: component.field: problem. An inner object
// of a prefab stands after " > " by its id, and an unnamed instance gets its index among its
// siblings: in Room, Lamp is 0 and the instance is 1, so the path is Room/Pair[1]. 1e999 is
// stopped by the JSON parser itself, so that case expects the parser's wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneData,
    ::testing::Values(
        BadCase{"Malformed", R"({"objects": [ {"name": } ]})", {"bad.json: (scene): malformed JSON"}},
        BadCase{"UnknownType",
                R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                {"bad.json: X: Nope: unknown component type 'Nope'"}},
        BadCase{
            "WrongValueType", WRONG_TYPE.c_str(), {"bad.json: Self: Refs.m_speed: expected a finite number"}},
        BadCase{"UnknownField", UNKNOWN_FIELD.c_str(), {"bad.json: Self: Refs.m_sped: unknown field"}},
        BadCase{"StateIsNotSceneData", STATE_FIELD.c_str(), {"Refs.m_state: is run-time state"}},
        BadCase{"MissingRequiredReference",
                MISSING_REF.c_str(),
                {"Self: Refs.m_object: missing required reference"}},
        BadCase{"DanglingReferences",
                DANGLING.c_str(),
                {"Refs.m_object: no object with id 'ghost'", "Refs.m_list: no object with id 'ghost2'"}},
        BadCase{"UnknownEnumName", BAD_ENUM.c_str(), {"Refs.m_mood: expected one of Mood: calm, angry"}},
        BadCase{"BrokenInvariant", BROKEN_RULE.c_str(), {"bad.json: Self: Refs.m_speed: must be positive"}},
        BadCase{"ComponentOfWrongType",
                WRONG_COMPONENT.c_str(),
                {"Refs.m_peer: object '\"self\"' has no component"}},
        BadCase{"UnknownPrefab",
                R"({"objects": [{"prefab": "NoSuchPrefab"}]})",
                {"unknown prefab 'NoSuchPrefab'"}},
        BadCase{"DuplicateIds",
                R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
                {"bad.json: B: id: duplicate id 'x'"}},
        BadCase{"NonFinitePosition",
                R"({"objects": [{"name": "A", "position": [1e999, 0]}]})",
                {"number overflow parsing '1e999'"}},
        BadCase{"NameThatIsNotAText",
                R"({"objects": [{"name": 7}]})",
                {"bad.json: (scene): name: expected a text"}},
        BadCase{"WrongJsonTypes",
                WRONG_JSON_TYPES.c_str(),
                {"Refs.enabled: expected true or false", "Refs.id: expected a unique non-empty text"}},
        BadCase{"WrongTypesInAnInstance",
                R"({"objects": [{"prefab": "TestPair", "id": "pair", "name": 5, "overrides":
                    {"second": {"name": [], "components": {"Refs": [1]}}, "first": 3}}]})",
                {"bad.json: (scene): name: expected a text", "Pair > second: name: expected a text",
                 "components.Refs: expected an object of fields",
                 "overrides.first: expected an object of changes"}},
        BadCase{"MagnitudesBeyondWhatTheEngineHolds",
                R"({"objects": [{"name": "A", "position": [1e308, 0], "scale": 1e308, "rotation": 1e308,
                                 "layer": 4294967296}]})",
                {"A: position: expected finite numbers of at most 1e6 in size", "A: scale: is out of range",
                 "A: rotation: expected degrees about z", "A: layer: expected a layer number 0..31"}},
        BadCase{"FieldsBeyondTheirKinds",
                OUTSIZED.c_str(),
                {"Refs.m_speed: is out of range", "Refs.m_count: is out of range for a whole number",
                 "Refs.m_mask: expected a mask of 32 bits"}},
        BadCase{
            "ObjectsNestedTooDeep", DEEP_OBJECTS.c_str(), {"children: objects nest deeper than 100 levels"}},
        BadCase{"TextNestedTooDeep", DEEP_TEXT.c_str(), {"bad.json: (scene): nests deeper than 400 levels"}},
        BadCase{"TextNestedTooDeepBehindComments",
                DEEP_BEHIND_COMMENTS.c_str(),
                {"bad.json: (scene): nests deeper than 400 levels"}},
        BadCase{"PrefabsThatMultiply",
                R"({"objects": [{"prefab": "FanA"}]})",
                {"the scene builds more than 100000 objects"}},
        // A bad value an instance sets is its scene's fault, not its prefab's.
        BadCase{"BrokenRuleSetByANamedInstance",
                R"({"objects": [{"prefab": "TestPair", "name": "Left",
                    "overrides": {"second": {"components": {"Refs": {"m_speed": -1, "m_object": null}}}}}]})",
                {"bad.json: Left > second: Refs.m_speed: must be positive",
                 "bad.json: Left > second: Refs.m_object: missing required reference"}},
        BadCase{"BrokenRuleSetByUnnamedInstances",
                R"({"objects": [{"prefab": "TestPair"}, {"name": "Room", "children": [{"name": "Lamp"},
                    {"prefab": "TestPair", "overrides": {"second": {"components": {"Refs": {"m_speed": 0}}}}}]}]})",
                {"bad.json: Room/Pair[1] > second: Refs.m_speed: must be positive"}},
        BadCase{"RequiredSiblingMissing",
                R"({"objects": [{"name": "Lonely", "components": [{"type": "Needy"}]}]})",
                {"bad.json: Lonely: Needy: needs a Refs on the same object"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SceneDataCommandLine, ABadSceneExitsTwoNamingEveryError) {
    std::string output;
    // The program must exit with 2 after naming both faults, not stop at the first.
    EXPECT_EQ(RunProgram("",
                         "--headless --frames 5 --scene " + std::string(UNIPEDE_TEST_FIXTURES) +
                             "/bad/unknown_type_and_dangling.json",
                         output),
              2);
    EXPECT_NE(output.find("Root: NoSuchComponent: unknown component type 'NoSuchComponent'"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("Root/Leg: TwoBoneIK.m_target: no object with id 'nowhere'"), std::string::npos)
        << output;
}
TEST_F(SceneData, TwoInstancesWithOneIdAreOneErrorOnTheScene) {
    EXPECT_FALSE(h.LoadText(R"({"objects": [{"prefab": "TestPair", "id": "pair"},
                                            {"prefab": "TestPair", "id": "pair"}]})",
                            "twice.json"));
    // The instances also share the inner ids pair/first and pair/second, yet only the outer clash
    // may be reported.
    ASSERT_EQ(h.Errors().size(), 1u) << h.log().Dump();
    EXPECT_EQ(h.Errors()[0], "twice.json: Pair[1]: id: duplicate id 'pair'");
}

// A scene of a megabyte: large scenes are read an entry at a time, each dropped once built.
std::string LargeScene() {
    // First points at objects that come after it, one of them inside a prefab instance, and Last
    // points back at First, so ids must outlast the entries they came from.
    std::string scene = R"({"objects": [{"name": "First", "id": "first", "components": [{"type": "Refs",
        "m_object": "last", "m_list": ["pair/second"]}]},
        {"prefab": "TestPair", "id": "pair", "overrides": {"second": {"components": {"Refs": {"m_speed": 9}}}}})";
    for (int i = 0; i < 10000; ++i)
        scene +=
            R"(, {"name": "Filler", "position": [)" + std::to_string(i) + R"(, 0], "comment": "padding"})";
    return scene + R"(, {"name": "Last", "id": "last", "components": [{"type": "Refs", "m_object": "first",
        "m_list": []}]}]})";
}

TEST_F(SceneData, ALargeSceneLoadsAsASmallOneDoes) {
    ASSERT_TRUE(h.LoadText(LargeScene())) << h.log().Dump();
    // First, the prefab instance, 10000 fillers and Last make 10003 roots.
    EXPECT_EQ(h.world().SceneRoots().size(), 10003u);
    EXPECT_EQ(h.Get<Refs>("First")->m_object.Get(), h.Find("Last"));
    EXPECT_EQ(h.Get<Refs>("Last")->m_object.Get(), h.Find("First"));
    ASSERT_EQ(h.Get<Refs>("First")->m_list.size(), 1u);
    EXPECT_FLOAT_EQ(h.Get<Refs>("First")->m_list[0]->GetComponent<Refs>()->m_speed, 9.0f);

    std::string bad = LargeScene();
    // Searching from the back finds the list of Last; the 12 characters replaced are "m_list": [].
    // The fault thus sits in the final entry and must still be reported under its object's name.
    bad.replace(bad.rfind(R"("m_list": [])"), 12, R"("m_list": [], "m_sped": 1)");
    EXPECT_FALSE(h.LoadText(bad, "large.json"));
    ASSERT_EQ(h.Errors().size(), 1u) << h.log().Dump().substr(0, 1000);
    EXPECT_EQ(h.Errors()[0], "large.json: Last: Refs.m_sped: unknown field");
}

TEST_F(SceneData, ErrorsQuoteOnlyAnExcerptOfLongText) {
    const std::string word(100000, 'w');
    EXPECT_FALSE(h.LoadText(R"({"objects": [{"name": "A", "components": [{"type": ")" + word +
                            R"("}, {"type": "Refs", "m_object": ")" + word + R"(", "m_list": []}]}]})"));
    // Both faults quote the word: the unknown type and the id that matches no object.
    ASSERT_EQ(h.Errors().size(), 2u) << h.log().Dump().substr(0, 1000);
    for (const std::string& error : h.Errors()) {
        // The whole line stays short because the excerpt holds a few letters and the full size in
        // bytes.
        EXPECT_LT(error.size(), 200u);
        EXPECT_NE(error.find("wwwwwwwwww... (100000 bytes)"), std::string::npos) << error;
    }
}

// The text renderer copies a text onto its stack: a text of megabytes would crash every window.
TEST_F(SceneData, ATextLongerThanTheLimitIsRefusedAsAFieldAndAsABoundArgument) {
    // A text of exactly the limit must still load; one byte more, 4097, must not.
    const std::string longest(TextLimit::MAX_BYTES, 'x');
    // The object has a label and a button whose click calls SetText on that label, so the same
    // limit is tried on a field and on an argument.
    const auto label = [](const std::string& text, const std::string& argument) {
        return R"({"objects": [{"name": "Label", "id": "label", "components": [
            {"type": "TextLabel", "m_text": ")" +
               text + R"("}, {"type": "Button", "m_on_click": [
                {"target": {"object": "label", "type": "TextLabel"}, "operation": "SetText", "argument": ")" +
               argument + R"("}]}]}]})";
    };
    ASSERT_TRUE(h.LoadText(label(longest, longest))) << h.log().Dump().substr(0, 1000);
    EXPECT_FALSE(h.LoadText(label(longest + "x", longest + "x"), "long.json"));
    ASSERT_EQ(h.Errors().size(), 2u) << h.log().Dump().substr(0, 1000);
    EXPECT_EQ(h.Errors()[0],
              "long.json: Label: TextLabel.m_text: is a text of 4097 bytes; texts hold at most 4096");
    EXPECT_EQ(h.Errors()[1],
              "long.json: Label: Button.m_on_click: is a text of 4097 bytes; texts hold at most 4096");
}

// A template's own references are queued while the references are walked.
TEST_F(SceneData, APrefabTemplateMayStandForAnObjectReference) {
    // The reference holds a prefab instead of an id, so a TestPair is built for it to point at.
    ASSERT_TRUE(h.LoadText(Scene(R"("m_object": {"prefab": "TestPair"}, "m_list": ["self"])")))
        << h.log().Dump();
    const GameObject* pair = h.Get<Refs>("Self")->m_object.Get();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->Name(), "Pair");
    // Child 1 is the pair's second object. Its own references must be settled too, and to this new
    // pair.
    const Refs* inner = pair->Child(1)->GetComponent<Refs>();
    EXPECT_EQ(inner->m_object.Get(), pair);
    ASSERT_EQ(inner->m_list.size(), 1u);
    EXPECT_EQ(inner->m_list[0].Get(), pair->Child(0));
}

TEST(SceneDataFiles, AFolderWhereAFileBelongsIsNamedAsOne) {
    TempFolder content;
    // These folders bear the names of files: they exist, so a check for existence alone would not
    // catch them.
    for (const char* folder : {"scenes.json", "layers.json", "prefabs/Box.json", "scenes/Folder.json"})
        std::filesystem::create_directories(content / folder);
    LogCapture log;
    std::vector<SceneEntry> scenes;
    EXPECT_FALSE(ContentSettings::LoadSceneList(content.Path().string(), scenes));
    EXPECT_FALSE(ContentSettings::LoadLayers(content.Path().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes.json: is a folder, not a file")) << log.Dump();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layers.json: is a folder, not a file")) << log.Dump();
    World world;
    SceneLoader loader(content.Path().string());
    EXPECT_FALSE(loader.Load(world, "scenes/Folder.json"));
    EXPECT_EQ(loader.Errors(),
              std::vector<std::string>{"scenes/Folder.json: (scene): is a folder, not a file"});
    // The scene text is sound; the fault is in the prefab it names, so the error carries the
    // prefab's file.
    EXPECT_FALSE(loader.LoadText(world, R"({"objects": [{"prefab": "Box"}]})", "box.json"));
    ASSERT_EQ(loader.Errors().size(), 1u);
    EXPECT_NE(loader.Errors()[0].find("prefabs/Box.json: (scene): is a folder, not a file"),
              std::string::npos)
        << loader.Errors()[0];
}
} // namespace
