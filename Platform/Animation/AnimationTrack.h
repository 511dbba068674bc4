#pragma once
#include <array>
#include <vector>

// What a track of a clip sets on its target object.
enum class AnimationProperty {
    Position, // local x, y (z kept)
    Rotation, // local angle about z, degrees
    Scale,    // local x, y (z kept)
    Active,   // the object's own active flag
    Color,    // colour of the object's first Tintable
    Alpha,    // alpha of the object's first Tintable
};

// How a track moves between two keys.
enum class KeyInterpolation { Linear, Step, Smooth };

// A value at a clip time; only the first Width(property) entries are used.
struct AnimationKey {
    float time = 0.0f;
    std::array<float, 4> value{};
};

// One keyframed property of one object under the animator (by the controller's path index).
struct AnimationTrack {
    int path_index = 0;
    AnimationProperty property = AnimationProperty::Position;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    // In time order; two keys may share a time (a jump).
    std::vector<AnimationKey> keys;

    // The value at time seconds of the clip; the first and last keys hold outside them.
    std::array<float, 4> Evaluate(float time) const;
    // Number of floats a value of property has.
    static int Width(AnimationProperty property);
};
