/*
 * Samples a keyframed track at a clip time, holding the end keys outside their range and blending
 * between neighbours inside it.
 */
#include "Platform/Animation/AnimationTrack.h"

#include <algorithm>

std::array<float, 4> AnimationTrack::Evaluate(float time) const {
    if (keys.empty())
        return {};
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key strictly later than time. Where two keys share a time, a is therefore
    // the second of them, and b.time - a.time cannot be zero.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& a = *(next - 1);
    const AnimationKey& b = *next;
    if (interpolation == KeyInterpolation::Step)
        return a.value;
    float f = (time - a.time) / (b.time - a.time);
    // Eases in and out: f = 0.25 becomes 0.0625 * 2.5 = 0.156, while 0, 0.5 and 1 stay put.
    if (interpolation == KeyInterpolation::Smooth)
        f = f * f * (3.0f - 2.0f * f);
    std::array<float, 4> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

int AnimationTrack::Width(AnimationProperty property) {
    switch (property) {
    case AnimationProperty::Position:
    case AnimationProperty::Scale:
        return 2;
    case AnimationProperty::Color:
        return 4;
    case AnimationProperty::Rotation:
    case AnimationProperty::Active:
    case AnimationProperty::Alpha:
        return 1;
    }
    return 1;
}
