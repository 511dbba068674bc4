/*
 * Turns a list of points into a band in output pixels and guards indexed access to those points.
 * Draw leaves the converted points and half widths in the context's shared scratch buffers, and
 * DrawCaps reads them from there, so it can only run once Draw has filled them.
 */
#include "Platform/Render/LineRenderer.h"

#include <algorithm>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/ShapeGeometry.h"

REGISTER_COMPONENT(LineRenderer) {
    r.Field("m_positions", &LineRenderer::m_positions)
        .Field("m_use_world_space", &LineRenderer::m_use_world_space)
        .Field("m_start_width", &LineRenderer::m_start_width)
        .Field("m_end_width", &LineRenderer::m_end_width)
        .Field("m_color", &LineRenderer::m_color)
        .Field("m_loop", &LineRenderer::m_loop)
        .Field("m_round_caps", &LineRenderer::m_round_caps)
        .Field("m_sorting_order", &LineRenderer::m_sorting_order)
        .Validate([](const LineRenderer& l, ValidationErrors& e) {
            if (l.m_start_width < 0.0f)
                e.Add("m_start_width", "must not be negative");
            if (l.m_end_width < 0.0f)
                e.Add("m_end_width", "must not be negative");
        });
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count is taken as 0; cast to size_t as it is, it would ask for an enormous list.
    m_positions.resize(static_cast<size_t>(std::max(count, 0)));
}

bool LineRenderer::InRange(int index, const char* operation) const {
    if (index >= 0 && index < PositionCount())
        return true;
    Log::Warning(std::string("Render: LineRenderer on '") + gameObject().Path() + "' " + operation +
                 " point " + std::to_string(index) + " of " + std::to_string(PositionCount()));
    return false;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return InRange(index, "read") ? m_positions[static_cast<size_t>(index)] : Vector3();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (InRange(index, "set"))
        m_positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::Draw(DrawContext& context) const {
    DrawScratch& s = *context.scratch;
    const Affine2D local = context.LocalToOutput(gameObject());
    s.points.clear();
    for (const Vector3& p : m_positions)
        s.points.push_back(m_use_world_space ? context.to_output.Apply(p.XY()) : local.Apply(p.XY()));
    // Length is summed over the converted points, so the taper follows distance and not the
    // point's index. A loop's closing segment is not counted.
    float total = 0.0f;
    for (size_t i = 1; i < s.points.size(); ++i)
        total += Vector2::Distance(s.points[i - 1], s.points[i]);
    // Widths use the world scale even for local points, so the object's own transform does not
    // change them.
    const float pixels = context.to_output.PixelsPerUnit();
    s.widths.clear();
    float along = 0.0f;
    for (size_t i = 0; i < s.points.size(); ++i) {
        if (i > 0)
            along += Vector2::Distance(s.points[i - 1], s.points[i]);
        // For widths 0.2 to 0.4 and points at 0, 30 and 40 pixels, the middle one gets t = 0.75
        // and width 0.35; at 100 pixels per unit its half width is 17.5. When all points coincide
        // t stays 0, which avoids dividing by zero.
        const float t = total > 0.0f ? along / total : 0.0f;
        s.widths.push_back(Mathf::Lerp(m_start_width, m_end_width, t) * 0.5f * pixels);
    }
    context.list->AddRibbon(s.points, s.widths, m_color, m_loop);
    if (m_round_caps && !m_loop)
        DrawCaps(context);
}

void LineRenderer::DrawCaps(DrawContext& context) const {
    const std::vector<Vector2>& p = context.scratch->points;
    const std::vector<float>& w = context.scratch->widths;
    // Faces away from the neighbouring point. An end whose direction comes out as zero gets no
    // cap, and the half width serves as the radius.
    auto cap = [&](size_t end, size_t inner) {
        const Vector2 outward = (p[end] - p[inner]).Normalized();
        if (outward.SqrMagnitude() > 0.0f)
            context.list->AddCap(p[end], outward, w[end], m_color, ShapeGeometry::CircleSegments(w[end]) / 2);
    };
    if (p.size() < 2)
        return;
    cap(0, 1);
    cap(p.size() - 1, p.size() - 2);
}
