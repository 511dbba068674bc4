#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Tintable.h"
#include "Platform/Core/Vector.h"
#include "Platform/Render/WorldDrawable.h"

// A band through a list of points (world units, or the object's local space), its width going
// from the start width at the first point to the end width at the last along its length.
// Game code sets the points at run time.
class LineRenderer : public Component, public WorldDrawable, public Tintable {
    DECLARE_COMPONENT(LineRenderer);

public:
    std::vector<Vector3> m_positions; // the points, in order; z is not drawn
    bool m_use_world_space = true;    // false: the points move and turn with the object
    float m_start_width = 0.1f;       // world units
    float m_end_width = 0.1f;
    Color m_color = Color::White(); // the whole band
    bool m_loop = false;            // joins the last point to the first
    bool m_round_caps = false;      // half circles on both ends
    int m_sorting_order = 0;        // lower draws further back

    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    // Keeps the first count points; new ones are at the origin.
    void SetPositionCount(int count);
    // Point index, or zero (with a warning) when out of range.
    Vector3 GetPosition(int index) const;
    // Sets point index; out of range warns and changes nothing.
    void SetPosition(int index, Vector3 position);
    void SetPositions(const std::vector<Vector3>& positions) { m_positions = positions; }

    Color GetColor() const override { return m_color; }
    void SetColor(Color color) override { m_color = color; }
    int SortingOrder() const override { return m_sorting_order; }
    void Draw(DrawContext& context) const override;

private:
    bool InRange(int index, const char* operation) const;
    void DrawCaps(DrawContext& context) const;
};
