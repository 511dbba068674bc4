/*
 * Lookups by name and playback-time arithmetic on controller data, plus the matching and wording
 * of event arguments. Nothing here changes that data, so the searches also work on a controller
 * still being filled.
 */
#include "Platform/Animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioClip.h"

bool AnimationEvent::Fits(const OperationInfo& op) const {
    return op.argument == argument.kind &&
           (argument.kind != ArgumentKind::Asset || op.asset_type == AudioClip::ASSET_TYPE);
}

const char* AnimationEvent::Describe(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None:
        return "no argument";
    case ArgumentKind::Float:
        return "a float";
    case ArgumentKind::Int:
        return "an integer";
    case ArgumentKind::Bool:
        return "a bool";
    case ArgumentKind::String:
        return "a text";
    case ArgumentKind::Asset:
        return "an audio clip";
    case ArgumentKind::Enum:
        return "an enumeration";
    }
    return "";
}

float AnimatorState::ClipTime(double seconds) const {
    // A zero length would make fmod below return NaN.
    if (length <= 0.0f)
        return 0.0f;
    // The remainder is taken in double, so a long stay in the state keeps its precision until the
    // final narrowing. With length 2, 5 seconds give 1 and exactly 4 give 0.
    if (loop)
        return static_cast<float>(std::fmod(seconds, static_cast<double>(length)));
    return std::min(static_cast<float>(seconds), length);
}

int AnimatorController::FindTrigger(std::string_view trigger) const {
    const auto it = std::find(triggers.begin(), triggers.end(), trigger);
    return it == triggers.end() ? -1 : static_cast<int>(it - triggers.begin());
}

int AnimatorController::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state)
            return static_cast<int>(i);
    return -1;
}
