/*
 * Solves a two-bone limb in the xy plane once per late tick. The solver measures the bones from
 * their current positions, places the middle joint, turns the upper bone to it and then the lower
 * bone to the goal; the order matters, as the first turn carries the lower bone along. Each turn
 * is the angle between where a bone points now and where it should point, so no particular rest
 * direction is needed.
 */
#include "Platform/Animation/TwoBoneIK.h"

#include <cmath>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/LateUpdateSystem.h"

namespace {
Vector2 Turned(Vector2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Turns bone about z in world space by the angle from direction from to direction to.
void TurnBone(GameObject& bone, Vector2 from, Vector2 to) {
    // Cross and dot both carry the product of the two lengths, which cancels in atan2, so neither
    // vector need be of unit length: from (1, 0) to (0, 2) gives atan2(2, 0), 90 degrees.
    const float cross = from.x * to.y - from.y * to.x;
    float degrees = std::atan2(cross, Vector2::Dot(from, to)) * Mathf::RAD2DEG;
    const GameObject* parent = bone.Parent();
    if (!parent) {
        bone.SetLocalRotation((Rotation::Euler(0, 0, degrees) * bone.LocalRotation()).Normalized());
        return;
    }
    // Under a mirrored parent a local turn shows the other way round.
    const Vector3 scale = parent->LossyScale();
    if (scale.x * scale.y < 0.0f)
        degrees = -degrees;
    const Rotation parent_rotation = parent->GetRotation();
    // World rotation is parent P times local, so a world turn E becomes inverse(P) * E * P here: P
    // times that times local equals E * P * local.
    const Rotation turn = parent_rotation.Inverse() * Rotation::Euler(0, 0, degrees) * parent_rotation;
    bone.SetLocalRotation((turn * bone.LocalRotation()).Normalized());
}
} // namespace

REGISTER_COMPONENT(TwoBoneIK) {
    r.Field("m_upper", &TwoBoneIK::m_upper)
        .Field("m_lower", &TwoBoneIK::m_lower)
        .Field("m_end", &TwoBoneIK::m_end)
        .Field("m_target", &TwoBoneIK::m_target)
        .Field("m_bend_direction", &TwoBoneIK::m_bend_direction)
        .Validate([](const TwoBoneIK& ik, ValidationErrors& errors) {
            if (ik.m_bend_direction != 1 && ik.m_bend_direction != -1)
                errors.Add("m_bend_direction", "must be 1 or -1");
            GameObject* upper = ik.m_upper;
            GameObject* lower = ik.m_lower;
            GameObject* end = ik.m_end;
            if (!upper || !lower || !end)
                return;
            if (!lower->IsChildOf(upper))
                errors.Add("m_lower", "must lie below the upper bone");
            if (!end->IsChildOf(lower))
                errors.Add("m_end", "must lie below the lower bone");
            if (Vector3::Distance(upper->Position(), lower->Position()) < Mathf::EPSILON)
                errors.Add("m_lower", "the upper bone has no length: the lower bone sits on it");
            if (Vector3::Distance(lower->Position(), end->Position()) < Mathf::EPSILON)
                errors.Add("m_end", "the lower bone has no length: the end sits on it");
        });
}

void TwoBoneIK::OnEnable() {
    LateUpdateSystem<TwoBoneIK>::Join(this);
}

void TwoBoneIK::OnDisable() {
    LateUpdateSystem<TwoBoneIK>::Leave(this);
}

void TwoBoneIK::LateTick(float) {
    Solve();
}

void TwoBoneIK::Solve() {
    GameObject* upper = m_upper;
    GameObject* lower = m_lower;
    GameObject* end = m_end;
    GameObject* target = m_target;
    if (!upper || !lower || !end || !target)
        return;
    const Vector2 root = upper->Position().XY();
    const Vector2 goal = target->Position().XY();
    const float upper_length = Vector2::Distance(root, lower->Position().XY());
    const float lower_length = Vector2::Distance(lower->Position().XY(), end->Position().XY());
    const float distance = Vector2::Distance(root, goal);
    if (upper_length < Mathf::EPSILON || lower_length < Mathf::EPSILON || distance < Mathf::EPSILON)
        return;
    // Law of cosines for the angle at the root joint; beyond reach it clamps to 0 (straight).
    const float cosine = (upper_length * upper_length + distance * distance - lower_length * lower_length) /
                         (2.0f * upper_length * distance);
    // With bones 3 and 4 and a goal 5 away, cosine is (9 + 25 - 16) / 30 = 0.6, about 53 degrees.
    // The clamp also serves a goal too near: bones 1 and 4 at distance 2 give -2.75, so the upper
    // bone points straight away from the goal. Without it acos would return NaN.
    const float angle = std::acos(Mathf::Clamp(cosine, -1.0f, 1.0f)) * static_cast<float>(m_bend_direction);
    const Vector2 knee = root + Turned((goal - root) / distance, angle) * upper_length;
    TurnBone(*upper, lower->Position().XY() - root, knee - root);
    // Read anew, because turning the upper bone has moved this joint; the earlier position would
    // aim the lower bone from the wrong place.
    const Vector2 joint = lower->Position().XY();
    TurnBone(*lower, end->Position().XY() - joint, goal - joint);
}
