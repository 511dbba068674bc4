#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Tintable.h"
#include "Platform/Core/Vector.h"
#include "Platform/Render/OutlineCache.h"
#include "Platform/Render/ShapeGeometry.h"

struct Affine2D;
struct DrawContext;

// A filled shape with a colour or a vertical gradient and an optional outline: the common part of
// sprite renderers (world units) and images (screen pixels). Sizes are in the units of its space.
class ShapeGraphic : public Component, public Tintable {
    DECLARE_COMPONENT(ShapeGraphic);

public:
    ~ShapeGraphic() override = 0;

    Shape m_shape = Shape::Box;
    Vector2 m_size{1, 1};           // width and height
    float m_corner_radius = 0.0f;   // rounded box
    std::vector<Vector2> m_points;  // polygon, in local units, convex
    Color m_color = Color::White(); // the fill; the bottom of a gradient
    bool m_gradient = false;
    Color m_top_color = Color::White();     // the top of a gradient; its alpha is scaled by m_color's
    float m_outline_width = 0.0f;           // a band centred on the edge; 0 draws none
    Color m_outline_color = Color::Black(); // its alpha is scaled by m_color's

    Color GetColor() const override { return m_color; }
    void SetColor(Color color) override { m_color = color; }
    ShapeParams Params() const { return {m_shape, m_size, m_corner_radius, &m_points}; }
    // Whether a point in the object's local units lies on the shape.
    bool ContainsLocal(Vector2 local) const { return ShapeGeometry::Contains(Params(), local); }

protected:
    // Multiplies every colour at draw time (a button's pressed look); white by default.
    virtual Color Tint() const { return Color::White(); }
    // Draws the shape through the object's transform.
    void DrawShape(DrawContext& context) const;
    // Draws the shape mapped by local_to_output (an image stretched over the screen).
    void DrawShapeWith(DrawContext& context, const Affine2D& local_to_output,
                       const ShapeParams& params) const;

private:
    mutable OutlineCache m_outline; // drawing state, not data
};
