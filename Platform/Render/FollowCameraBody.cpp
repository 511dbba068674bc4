/*
 * Holds the follow settings and turns damping into an exponential step, so the glide does not
 * depend on the frame rate.
 */
#include "Platform/Render/FollowCameraBody.h"

#include <cmath>

#include "Platform/Core/ComponentRegistry.h"

namespace {
// The share of a gap left after `damping` seconds.
constexpr float RESIDUAL = 0.01f;
} // namespace

REGISTER_COMPONENT(FollowCameraBody) {
    r.Field("m_offset", &FollowCameraBody::m_offset)
        .Field("m_damping", &FollowCameraBody::m_damping)
        .Validate([](const FollowCameraBody& b, ValidationErrors& e) {
            if (b.m_damping.x < 0.0f || b.m_damping.y < 0.0f)
                e.Add("m_damping", "must not be negative");
        });
}

float FollowCameraBody::DampingStep(float damping, float dt) {
    if (damping <= 0.0f)
        return 1.0f;
    if (dt <= 0.0f)
        return 0.0f;
    // With damping 1, a dt of 0.5 closes 0.9; two such steps leave 0.1 x 0.1 = 0.01, the same as
    // one step of 1.
    return 1.0f - std::exp(std::log(RESIDUAL) * dt / damping);
}
