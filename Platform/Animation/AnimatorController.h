#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimationTrack.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/ComponentRegistry.h"

// A call of a public operation, by its registered name, on the animator's object at a clip time.
struct AnimationEvent {
    float time = 0.0f;          // seconds into the clip
    std::string operation;      // a name registered with r.Operation
    OperationArgument argument; // kind None when the event gives none

    // Whether op takes this event's argument (an asset argument is an audio clip).
    bool Fits(const OperationInfo& op) const;
    // "a float", "an audio clip", "no argument", ... for messages.
    static const char* Describe(ArgumentKind kind);
};

// Moves to state `to` when the trigger (an index into the controller's triggers) is set.
struct AnimatorTransition {
    int trigger = 0;
    int to = 0;
};

// A named state and the clip it plays: tracks, events, looping or holding at its end, and an
// optional automatic move to another state once exit_time seconds have passed in it.
struct AnimatorState {
    std::string name;
    float length = 0.0f; // seconds
    bool loop = false;   // else the clip holds its last values
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;          // in time order
    int exit_to = -1;                            // state index, or -1 for none
    float exit_time = 0.0f;                      // seconds in the state
    std::vector<AnimatorTransition> transitions; // out of this state, in file order

    // The clip time, in 0..length, after seconds in the state.
    float ClipTime(double seconds) const;
};

// An animation state machine read from Content/animations/: triggers, states with their clips,
// transitions from a state or from any state, and the default state. Immutable once loaded;
// the asset library owns it for the whole run.
class AnimatorController : public Asset {
public:
    static constexpr const char* ASSET_TYPE = "AnimatorController";

    explicit AnimatorController(std::string name) : Asset(std::move(name)) {}

    // The trigger's index, or -1 when the controller has no such trigger.
    int FindTrigger(std::string_view trigger) const;
    // The state's index, or -1.
    int FindState(std::string_view state) const;

    // Names game code may set.
    std::vector<std::string> triggers;
    // At least one.
    std::vector<AnimatorState> states;
    // Checked before the current state's own transitions, in file order.
    std::vector<AnimatorTransition> any_state_transitions;
    // Entered at every enable of an animator.
    int default_state = 0;
    // Object paths relative to the animator's object ("" is the object itself); tracks index them.
    std::vector<std::string> paths;
};
