/*
 * Registers the shape component's data with its checks, and draws the shape for the classes
 * derived from it. DrawShapeWith first rejects what lies outside the clip, then gets the outline
 * ring in local units, colours each point by its local height, maps the points to output pixels,
 * and adds the fill and after it the outline band. The band reuses the mapped points left in the
 * context's shared scratch, so nothing may refill that between the two steps.
 */
#include "Platform/Render/ShapeGraphic.h"

#include <algorithm>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Render/DrawContext.h"

namespace {
// Nothing reads the variable; it exists so that its initialiser registers the names during static
// initialisation.
[[maybe_unused]] const bool s_shape_names =
    ComponentRegistry::AddEnum<Shape>("Shape", {{"circle", Shape::Circle},
                                                {"box", Shape::Box},
                                                {"rounded-box", Shape::RoundedBox},
                                                {"polygon", Shape::Polygon},
                                                {"capsule", Shape::Capsule}});

Color WithAlphaScaled(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// Whether the shape's box (its outline band included) reaches into the clip area at all.
bool MayShow(const ShapeParams& params, float outline, const Affine2D& local_to_output, Rect clip) {
    Vector2 low = params.size * -0.5f, high = params.size * 0.5f;
    // A polygon ignores the size, so its bounds come from its points.
    if (params.shape == Shape::Polygon && params.points && !params.points->empty()) {
        low = high = params.points->front();
        for (const Vector2& p : *params.points) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    low = low - Vector2(outline, outline);
    high = high + Vector2(outline, outline);
    // All four corners are needed because a rotation can make any of them the extreme one: a 2 by
    // 2 box turned by 45 degrees reaches about 1.41 from its centre, not 1. The resulting bounds
    // can be larger than the shape, so some hidden shapes still pass.
    const Vector2 corners[] = {local_to_output.Apply(low), local_to_output.Apply(high),
                               local_to_output.Apply({low.x, high.y}),
                               local_to_output.Apply({high.x, low.y})};
    Vector2 out_low = corners[0], out_high = corners[0];
    for (const Vector2& c : corners) {
        out_low = {std::min(out_low.x, c.x), std::min(out_low.y, c.y)};
        out_high = {std::max(out_high.x, c.x), std::max(out_high.y, c.y)};
    }
    return out_high.x >= clip.x && out_low.x <= clip.XMax() && out_high.y >= clip.y &&
           out_low.y <= clip.YMax();
}
} // namespace

REGISTER_COMPONENT(ShapeGraphic) {
    r.Field("m_shape", &ShapeGraphic::m_shape)
        .Field("m_size", &ShapeGraphic::m_size)
        .Field("m_corner_radius", &ShapeGraphic::m_corner_radius)
        .Field("m_points", &ShapeGraphic::m_points)
        .Field("m_color", &ShapeGraphic::m_color)
        .Field("m_gradient", &ShapeGraphic::m_gradient)
        .Field("m_top_color", &ShapeGraphic::m_top_color)
        .Field("m_outline_width", &ShapeGraphic::m_outline_width)
        .Field("m_outline_color", &ShapeGraphic::m_outline_color)
        .Validate([](const ShapeGraphic& s, ValidationErrors& e) {
            if (s.m_shape == Shape::Polygon && !ShapeGeometry::IsConvex(s.m_points))
                e.Add("m_points", "a polygon needs at least 3 points forming a convex shape");
            // The negated form also rejects a size that is not a number, which a plain "<= 0" test
            // would let through.
            if (s.m_shape != Shape::Polygon && !(s.m_size.x > 0.0f && s.m_size.y > 0.0f))
                e.Add("m_size", "must be positive");
            // No upper limit is needed, as ShapeGeometry cuts the radius down to half the shorter
            // side.
            if (s.m_corner_radius < 0.0f)
                e.Add("m_corner_radius", "must not be negative");
            if (s.m_outline_width < 0.0f)
                e.Add("m_outline_width", "must not be negative");
        });
}

// Pure virtual in the class, yet every derived destructor calls it, so it still needs a body.
ShapeGraphic::~ShapeGraphic() = default;

void ShapeGraphic::DrawShape(DrawContext& context) const {
    DrawShapeWith(context, context.LocalToOutput(gameObject()), Params());
}

void ShapeGraphic::DrawShapeWith(DrawContext& context, const Affine2D& local_to_output,
                                 const ShapeParams& params) const {
    // Half the width, since only half of the band lies outside the edge. Testing first spares a
    // hidden shape the work on its outline.
    if (!MayShow(params, m_outline_width * 0.5f, local_to_output, context.list->Clip()))
        return;
    DrawScratch& s = *context.scratch;
    // The scale is passed because curves are cut by their size in output pixels.
    const std::vector<Vector2>& ring = m_outline.Get(params, local_to_output.PixelsPerUnit());
    // A polygon without points gets this far with an empty ring, and ring[0] below needs at least
    // one point.
    if (ring.size() < 3)
        return;
    const Color tint = Tint();
    const Color bottom = Multiply(m_color, tint);
    // The top takes m_color's alpha as a factor, so fading m_color fades the whole gradient: 0.8
    // at the top with 0.5 in m_color gives 0.4.
    const Color top = m_gradient ? Multiply(WithAlphaScaled(m_top_color, m_color.a), tint) : bottom;
    float low = ring[0].y, high = ring[0].y;
    Vector2 center;
    for (const Vector2& p : ring) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        center += p;
    }
    // The average of the ring's points lies inside it because the ring is convex.
    center = center / static_cast<float>(ring.size());
    auto shade = [&](float y) {
        // Uses local height, so the gradient turns with the object. From low -1 to high 1, y = 0
        // gives the even mix; a ring without height would divide by zero and takes the bottom
        // colour.
        return high > low ? Color::Lerp(bottom, top, (y - low) / (high - low)) : bottom;
    };
    s.points.clear();
    s.colors.clear();
    for (const Vector2& p : ring) {
        s.points.push_back(local_to_output.Apply(p));
        s.colors.push_back(shade(p.y));
    }
    context.list->AddConvex(s.points, s.colors, local_to_output.Apply(center), shade(center.y));
    if (m_outline_width <= 0.0f)
        return;
    // Each point gets half the band's width in output pixels: width 0.2 at 100 pixels per unit
    // gives 10.
    s.widths.assign(s.points.size(), m_outline_width * 0.5f * local_to_output.PixelsPerUnit());
    context.list->AddRibbon(s.points, s.widths, Multiply(WithAlphaScaled(m_outline_color, m_color.a), tint),
                            true);
}
