/*
 * Checks how JSON text turns into an AnimatorController, and how a folder of such files becomes a
 * set of named assets. The reader tests send text through one small helper and compare either the
 * finished controller or the complete list of error messages. The library tests write files into a
 * temporary folder, load or serve it, and then ask AssetLibrary for controllers by file stem while
 * a log capture collects what was reported. Events may only name registered operations, so a
 * component registered here provides them. The last test runs the content folder's own controllers
 * through the same reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/AnimatorControllerLibrary.h"
#include "Platform/Animation/AnimatorControllerReader.h"
#include "Platform/App/GameApp.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TempFolder.h"

namespace {
// The operations the controllers below may call.
class ReaderEventTarget : public Component {
    DECLARE_COMPONENT(ReaderEventTarget);

public:
    // The bodies are empty because only names and parameter types matter to the reader. One
    // operation takes nothing and the other an int, so a surplus argument and a lacking one can
    // both be provoked.
    void Wave() {}
    void WaveTimes(int) {}
};
// Registration makes the operation names known: "Wave" and "WaveTimes" are accepted in events,
// while the unregistered "Explode" in the table below is refused.
REGISTER_COMPONENT(ReaderEventTarget) {
    r.Operation("Wave", &ReaderEventTarget::Wave).Operation("WaveTimes", &ReaderEventTarget::WaveTimes);
}

// Fixes the controller name and the file label, which is why the expected messages start with
// "Waver.json: ". The result is null when the text is refused, and the reasons are then in errors.
std::shared_ptr<AnimatorController> Read(const std::string& text, std::vector<std::string>& errors) {
    return AnimatorControllerReader::Read(text, "Waver", "Waver.json", errors);
}

// Walk is listed before Idle yet exits to it, and the default also names the later state, so names
// have to resolve whatever the order of the states.
TEST(AnimatorControllerReader, ReadsStatesTransitionsTracksAndEvents) {
    std::vector<std::string> errors;
    const auto controller = Read(R"({
      // Comments are allowed.
      "triggers": ["Go", "Stop"],
      "default": "Idle",
      "states": [
        {"name": "Walk", "loop": true,
         "tracks": [{"path": "Legs/Left", "property": "rotation", "interpolation": "smooth", "keys": [[0, -20], [0.5, 20]]},
                    {"property": "active", "keys": [[0, true]]}],
         "events": [{"time": 0.4, "operation": "WaveTimes", "int": 2}, {"time": 0.1, "operation": "Wave"}],
         "exit": {"to": "Idle", "time": 3}},
        {"name": "Idle"}
      ],
      "transitions": [{"from": "Idle", "trigger": "Go", "to": "Walk"}, {"from": "*", "trigger": "Stop", "to": "Idle"}]
    })",
                                 errors);
    // The streamed part is evaluated only when the assertion fails, so the empty vector is not
    // indexed after a successful read.
    ASSERT_TRUE(controller) << errors[0];
    EXPECT_EQ(controller->Name(), "Waver");
    EXPECT_EQ(controller->triggers, (std::vector<std::string>{"Go", "Stop"}));
    EXPECT_EQ(controller->default_state, controller->FindState("Idle"));
    // Paths are gathered in the order the tracks use them. The second track gives no path, which
    // means the animator's own object and is stored as "".
    EXPECT_EQ(controller->paths, (std::vector<std::string>{"Legs/Left", ""}));
    const AnimatorState& walk = controller->states[controller->FindState("Walk")];
    // The last key is at 0.5 s and the last event at 0.4 s, so the later of the two gives 0.5.
    EXPECT_FLOAT_EQ(walk.length, 0.5f) << "the length defaults to the last key or event";
    EXPECT_TRUE(walk.loop);
    EXPECT_EQ(walk.exit_to, controller->FindState("Idle"));
    // The exit time may lie beyond the clip: this 0.5 s loop runs for 3 s before it leaves.
    EXPECT_FLOAT_EQ(walk.exit_time, 3.0f);
    ASSERT_EQ(walk.events.size(), 2u);
    // The text lists the event at 0.4 s before the one at 0.1 s, so index 0 holds Wave only if the
    // reader sorts them.
    EXPECT_EQ(walk.events[0].operation, "Wave") << "events are kept in time order";
    EXPECT_EQ(walk.events[1].argument.kind, ArgumentKind::Int);
    EXPECT_EQ(walk.events[1].argument.integer, 2);
    EXPECT_EQ(walk.tracks[1].interpolation, KeyInterpolation::Step) << "an active flag steps";
    const AnimatorState& idle = controller->states[controller->FindState("Idle")];
    // Only the transition from Idle itself is stored here; the one from "*" goes into the
    // controller's separate any-state list, checked below.
    ASSERT_EQ(idle.transitions.size(), 1u);
    EXPECT_EQ(idle.transitions[0].to, controller->FindState("Walk"));
    ASSERT_EQ(controller->any_state_transitions.size(), 1u);
    EXPECT_EQ(controller->any_state_transitions[0].trigger, controller->FindTrigger("Stop"));
}

// One refused text. The first member becomes the suffix of the test's name, so it may hold only
// letters, digits and underscores, and must be unique in the table. The errors are the complete
// expected list, in the order the reader reports them.
struct BadCase {
    const char* what;
    const char* text;
    std::vector<std::string> errors;
};

class BrokenController : public ::testing::TestWithParam<BadCase> {};

// Comparing the whole vector makes a missing, additional or reordered message fail. Cases with
// several errors also show that the reader carries on after the first one.
TEST_P(BrokenController, IsRefusedWithEveryError) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Read(GetParam().text, errors));
    EXPECT_EQ(errors, GetParam().errors);
}

// Wraps the body in a controller with the single state A by joining adjacent literals, so the
// argument has to be a string literal. S(R"("loop": true)") gives {"states": [{"name": "A",
// "loop": true}]}.
#define S(body) "{\"states\": [{\"name\": \"A\", " body "}]}"

// Some cases draw follow-up errors. In BadExits neither state has a length or an exit time, so
// each also fails the check that the time is above 0. In TimesBeyondWhatAFloatHolds, 1e308 and
// 1e39 are valid doubles but exceed the largest float, about 3.4e38; both are refused, and the
// loop is then left without a usable length. BadTransitions fixes the order within one entry: the
// unknown target "C" is reported before the unknown source "B".
INSTANTIATE_TEST_SUITE_P(
    AnimatorControllerReader, BrokenController,
    ::testing::Values(
        BadCase{"NoStates",
                R"({"states": []})",
                {"Waver.json: states: a controller needs a non-empty array of states"}},
        BadCase{"UnknownKeys",
                R"({"state": 1, "states": [{"name": "A", "lenght": 1}]})",
                {"Waver.json: unknown key 'state'", "Waver.json: state 'A': unknown key 'lenght'"}},
        BadCase{"TwoStatesOfOneName",
                R"({"states": [{"name": "A"}, {"name": "A"}]})",
                {"Waver.json: state 'A': the name is taken by an earlier state"}},
        BadCase{"AnyStateName",
                R"({"states": [{"name": "*"}]})",
                {"Waver.json: state '*': '*' stands for any state and cannot name one"}},
        BadCase{"DuplicateTrigger",
                R"({"triggers": ["Go", "Go"], "states": [{"name": "A"}]})",
                {"Waver.json: triggers: trigger 'Go' is declared twice"}},
        BadCase{"UnknownDefault",
                R"({"default": "B", "states": [{"name": "A"}]})",
                {"Waver.json: default: no state named \"B\""}},
        BadCase{"UnknownProperty",
                S(R"("tracks": [{"property": "colour", "keys": [[0, 1]]}])"),
                {"Waver.json: state 'A': tracks[0]: \"property\" is one of position, rotation, scale, "
                 "active, color, "
                 "alpha"}},
        BadCase{"MalformedPath",
                S(R"("tracks": [{"path": "Arm/", "property": "alpha", "keys": [[0, 1]]}])"),
                {"Waver.json: state 'A': tracks[0]: \"path\" is a relative object path like \"Body/Eyes\", "
                 "or \"\" "
                 "for the object itself"}},
        BadCase{"KeysOutOfOrder",
                S(R"("tracks": [{"property": "alpha", "keys": [[1, 1], [0.5, 0]]}])"),
                {"Waver.json: state 'A': tracks[0]: keys[1]: keys must be in time order"}},
        BadCase{
            "WrongValues",
            S(R"("tracks": [{"property": "position", "keys": [[0, 1]]},
                               {"property": "active", "keys": [[0, 1]]},
                               {"property": "color", "keys": [[0, "red"]]},
                               {"property": "scale", "keys": [[-1, 1]]}])"),
            {"Waver.json: state 'A': tracks[0]: keys[0]: a position is [x, y]",
             "Waver.json: state 'A': tracks[1]: keys[0]: an active flag is true or false",
             "Waver.json: state 'A': tracks[2]: keys[0]: expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]",
             "Waver.json: state 'A': tracks[3]: keys[0]: a key is [time, value] with a time of 0 or more "
             "seconds"}},
        BadCase{"TrackWithoutKeys",
                S(R"("tracks": [{"property": "alpha", "keys": []}])"),
                {"Waver.json: state 'A': tracks[0]: a track needs a non-empty array of [time, value] keys"}},
        BadCase{"InterpolatedFlag",
                S(R"("tracks": [{"property": "active", "interpolation": "linear", "keys": [[0, true]]}])"),
                {"Waver.json: state 'A': tracks[0]: an active track only steps"}},
        BadCase{"UnknownOperation",
                S(R"("events": [{"time": 0, "operation": "Explode"}])"),
                {"Waver.json: state 'A': events[0]: unknown operation 'Explode'"}},
        BadCase{"ArgumentNoOperationTakes",
                S(R"("events": [{"time": 0, "operation": "Wave", "text": "hi"},
                               {"time": 0, "operation": "WaveTimes"}])"),
                {"Waver.json: state 'A': events[0]: no operation 'Wave' takes a text",
                 "Waver.json: state 'A': events[1]: no operation 'WaveTimes' takes no argument"}},
        BadCase{"BadArguments",
                S(R"("events": [{"time": 0, "operation": "WaveTimes", "int": 1.5},
                               {"time": 0, "operation": "Wave", "clip": "NoSuchClip"},
                               {"time": 0, "operation": "WaveTimes", "int": 1, "float": 1}])"),
                {"Waver.json: state 'A': events[0]: 'int' must be an integer",
                 "Waver.json: state 'A': events[1]: no audio clip named \"NoSuchClip\"",
                 "Waver.json: state 'A': events[2]: an event has at most one argument"}},
        BadCase{
            "EventWithoutTime",
            S(R"("events": [{"operation": "Wave"}])"),
            {"Waver.json: state 'A': events[0]: an event is {\"time\": seconds, \"operation\": name} with an "
             "optional argument"}},
        BadCase{"LengthShorterThanItsKeys",
                S(R"("length": 0.5, "tracks": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}])"),
                {"Waver.json: state 'A': keys or events lie after the clip's length"}},
        BadCase{"LoopWithoutLength",
                S(R"("loop": true)"),
                {"Waver.json: state 'A': a looping clip needs a length of at least 0.01 seconds"}},
        BadCase{
            "BadExits",
            R"({"states": [{"name": "A", "exit": {"to": "Z"}}, {"name": "B", "exit": {"to": "A", "after": 1}}]})",
            {"Waver.json: state 'A': exit to unknown state \"Z\"",
             "Waver.json: state 'A': the exit time must be above 0 seconds",
             "Waver.json: state 'B': exit: unknown key 'after'",
             "Waver.json: state 'B': the exit time must be above 0 seconds"}},
        BadCase{
            "TimesBeyondWhatAFloatHolds",
            S(R"("length": 1e308, "loop": true, "tracks": [{"property": "rotation", "keys": [[1e39, 0]]}])"),
            {"Waver.json: state 'A': tracks[0]: keys[0]: a key is [time, value] with a time of 0 or more "
             "seconds",
             "Waver.json: state 'A': \"length\" is a number of seconds, 0 or more",
             "Waver.json: state 'A': a looping clip needs a length of at least 0.01 seconds"}},
        BadCase{"BadTransitions",
                R"({"triggers": ["Go"], "states": [{"name": "A"}],
                    "transitions": [{"from": "A", "trigger": "Run", "to": "A"}, {"from": "B", "trigger": "Go", "to": "C"},
                                    {"from": "*", "trigger": "Go"}]})",
                {"Waver.json: transitions[0]: undeclared trigger \"Run\"",
                 "Waver.json: transitions[1]: unknown state \"C\"",
                 "Waver.json: transitions[1]: unknown state \"B\"",
                 "Waver.json: transitions[2]: a transition is {\"from\": state or \"*\", \"trigger\": name, "
                 "\"to\": "
                 "state}"}}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.what); });

#undef S

TEST(AnimatorControllerReader, MalformedJsonNamesTheFile) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Read("{", errors));
    ASSERT_EQ(errors.size(), 1u);
    // Calling rfind with position 0 tests for a prefix. What follows the prefix is the parser's
    // own wording and is deliberately left open.
    EXPECT_EQ(errors[0].rfind("Waver.json: malformed JSON: ", 0), 0u) << errors[0];
}

// A broken file in the folder is logged error by error and left out; scenes naming it are refused.
TEST(AnimatorControllerLibrary, LeavesBrokenFilesOutAndLogsEveryError) {
    TempFolder folder;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(folder / "ReaderGood.json") << R"({"states": [{"name": "Idle"}]})";
    std::ofstream(folder / "ReaderBroken.json") << R"({"states": [{"name": "A", "loop": true, "size": 2}]})";
    // A file with another extension must be neither counted nor reported as an error.
    std::ofstream(folder / "notes.txt") << "not a controller";
    LogCapture log;
    // The result counts the controllers that were loaded: one of the three files.
    EXPECT_EQ(AnimatorControllerLibrary::LoadDirectory(folder.Path().string()), 1);
    // The library labels errors with the file's path as built from the folder, so the expected
    // text has to be built the same way.
    const std::string broken = (folder / "ReaderBroken.json").string();
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{
            "Animation: " + broken + ": state 'A': unknown key 'size'",
            "Animation: " + broken + ": state 'A': a looping clip needs a length of at least 0.01 seconds"}));
    EXPECT_TRUE(AssetLibrary::Find<AnimatorController>("ReaderGood"));
    EXPECT_FALSE(AssetLibrary::Find<AnimatorController>("ReaderBroken"));

    Harness h;
    EXPECT_TRUE(h.LoadText(R"({"objects": [{"name": "A", "components": [
        {"type": "Animator", "m_controller": "ReaderGood"}]}]})"))
        << h.log().Dump();
    // The controller's name is resolved while the scene loads, so a file left out earlier surfaces
    // here as a refused scene and not as an animator that does nothing.
    EXPECT_FALSE(h.LoadText(R"({"objects": [{"name": "B", "components": [
        {"type": "Animator", "m_controller": "ReaderBroken"}]}]})"));
    EXPECT_EQ(h.Errors(),
              std::vector<std::string>{
                  "test-scene: B: Animator.m_controller: no AnimatorController named \"ReaderBroken\""});
}

// Served, a file is read when its controller is first named, and its errors are logged then.
TEST(AnimatorControllerLibrary, ServedFilesAreReadWhenFirstNamed) {
    TempFolder folder;
    std::ofstream(folder / "ServedGood.json") << R"({"states": [{"name": "Idle"}]})";
    std::ofstream(folder / "ServedBroken.json") << R"({"states": [{"name": "A", "size": 2}]})";
    LogCapture log;
    AnimatorControllerLibrary::ServeDirectory(folder.Path().string());
    // No error yet, although a broken file is in the folder: serving alone does not read it.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    const AnimatorController* good = AssetLibrary::Find<AnimatorController>("ServedGood");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->states.front().name, "Idle");
    // This lookup triggers the read of the broken file, so its error is in the log by the next
    // check.
    EXPECT_FALSE(AssetLibrary::Find<AnimatorController>("ServedBroken"));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Animation: " + (folder / "ServedBroken.json").string() +
                                       ": state 'A': unknown key 'size'"});
    // Served again, the same controllers come back without a second read.
    AnimatorControllerLibrary::ServeDirectory(folder.Path().string());
    // Comparing addresses shows that the same object is returned, so pointers obtained before the
    // folder was served again still match the library's.
    EXPECT_EQ(AssetLibrary::Find<AnimatorController>("ServedGood"), good);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(AnimatorControllerLibrary, EveryContentControllerReadsAndIsInTheLibrary) {
    Harness h;
    const std::filesystem::path folder = std::filesystem::path(GameApp::DefaultContentDir()) / "animations";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Skipped entries are not counted, so the final check on the number of files speaks of
        // .json files alone.
        if (entry.path().extension() != ".json")
            continue;
        ++files;
        std::ifstream in(entry.path());
        // The additional parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> errors;
        const std::string name = entry.path().stem().string();
        // Reading the file directly gives the reason for a refusal in the test output; the lookup
        // after it checks that the library holds the controller under the file's stem.
        EXPECT_TRUE(AnimatorControllerReader::Read(text, name, entry.path().string(), errors)) << errors[0];
        EXPECT_TRUE(AssetLibrary::Find<AnimatorController>(name)) << name;
    }
    // Without this, a folder holding no controllers would let the loop pass without checking
    // anything.
    EXPECT_GT(files, 0);
}
} // namespace
