#include "Scripts/LineRenderAnimation.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/LineRenderer.h"

REGISTER_COMPONENT(LineRenderAnimation) {
    r.Field("m_animation_duration", &LineRenderAnimation::m_animation_duration)
        .Field("m_line_renderer", &LineRenderAnimation::m_line_renderer)
        .State("m_points", &LineRenderAnimation::m_points)
        .State("m_points_count", &LineRenderAnimation::m_points_count)
        .Operation("StartLineAnimation", &LineRenderAnimation::StartLineAnimation)
        .Validate([](const LineRenderAnimation& a, ValidationErrors& e) {
            // Each segment's share of it divides the time since its start.
            if (!(std::isfinite(a.m_animation_duration) && a.m_animation_duration > 0.0f))
                e.Add("m_animation_duration", "must be a positive time");
            if (a.m_line_renderer && a.m_line_renderer->PositionCount() == 0)
                e.Add("m_line_renderer", "the line has no points");
        });
}

namespace {
constexpr float DRAWN_WIDTH = 0.45f;
// Below this squared distance the head stands on its point.
constexpr float ARRIVAL_SQR_DISTANCE = 9.9999994e-11f;
} // namespace

void LineRenderAnimation::Start() {
    m_points_count = m_line_renderer->PositionCount();
    m_points.clear();
    for (int i = 0; i < m_points_count; ++i)
        m_points.push_back(m_line_renderer->GetPosition(i));
}

void LineRenderAnimation::StartLineAnimation() {
    StartSequence(AnimateLine());
    m_line_renderer->m_start_width = DRAWN_WIDTH;
    m_line_renderer->m_end_width = DRAWN_WIDTH;
}

Sequence LineRenderAnimation::AnimateLine() {
    for (int i = 0; i + 1 < m_points_count; ++i)
        co_await GrowSegment(i);
}

Sequence LineRenderAnimation::GrowSegment(int i) {
    // NOTE: the time is shared out by the number of points, not of segments, so the whole line
    // takes (n - 1) / n of the duration.
    const float segment_time = m_animation_duration / static_cast<float>(m_points_count);
    const double start_time = Time::TimeSinceStartPrecise();
    const Vector3 a = m_points[i];
    const Vector3 b = m_points[i + 1];
    Vector3 head = a;
    while ((b - head).SqrMagnitude() >= ARRIVAL_SQR_DISTANCE) {
        const float f = std::clamp(
            static_cast<float>(Time::TimeSinceStartPrecise() - start_time) / segment_time, 0.0f, 1.0f);
        head = a + (b - a) * f;
        for (int j = i + 1; j < m_points_count; ++j)
            m_line_renderer->SetPosition(j, head);
        co_await EndOfFrame();
    }
}
