/*
 * Adds up the area that a draw list's triangles cover inside its clip rectangle and divides it by
 * the rectangle's area. Each triangle is cut against the four sides in turn and what is left is
 * measured. Overlapping triangles count each time, so two that cover the whole clip over a shown
 * background contribute to a figure above 1.
 */
#include "Bench/Support/DrawStats.h"

#include <array>
#include <cmath>
#include <vector>

namespace {
// A polygon cut to one side of an axis-aligned line: keep points with sign * (p[axis] - limit) <= 0.
std::vector<Vector2> Cut(const std::vector<Vector2>& polygon, int axis, float limit, float sign) {
    std::vector<Vector2> out;
    auto value = [&](Vector2 p) { return sign * ((axis == 0 ? p.x : p.y) - limit); };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float va = value(a), vb = value(b);
        if (va <= 0.0f)
            out.push_back(a);
        // An edge that crosses the line adds its crossing point: va = -1 and vb = 3 put it a
        // quarter of the way from a to b. A point exactly on the line may be added twice, which
        // adds no area.
        if ((va < 0.0f) != (vb < 0.0f) && va != vb)
            out.push_back(a + (b - a) * (va / (va - vb)));
    }
    return out;
}

double Area(const std::vector<Vector2>& polygon) {
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sum's sign depends on the winding, so fabs lets triangles of either winding count.
    return std::fabs(twice) * 0.5;
}

double ClippedArea(std::vector<Vector2> polygon, Rect clip) {
    polygon = Cut(polygon, 0, clip.x, -1.0f);
    polygon = Cut(polygon, 0, clip.XMax(), 1.0f);
    polygon = Cut(polygon, 1, clip.y, -1.0f);
    polygon = Cut(polygon, 1, clip.YMax(), 1.0f);
    // A triangle wholly outside ends with no points.
    return polygon.size() < 3 ? 0.0 : Area(polygon);
}
} // namespace

DrawStats DrawStats::Of(const DrawList& list) {
    DrawStats stats;
    const Rect clip = list.Clip();
    const double area = static_cast<double>(clip.width) * clip.height;
    if (area <= 0.0)
        return stats;
    double filled = list.BackgroundShown() ? area : 0.0;
    const std::vector<DrawVertex>& vertices = list.Vertices();
    const std::vector<int>& indices = list.Indices();
    for (const DrawList::Command& command : list.Commands()) {
        if (command.is_text)
            continue;
        ++stats.geometry_calls;
        for (size_t i = command.first; i < command.first + command.count; i += 3) {
            const std::vector<Vector2> triangle{vertices[indices[i]].position,
                                                vertices[indices[i + 1]].position,
                                                vertices[indices[i + 2]].position};
            filled += ClippedArea(triangle, clip);
            ++stats.triangles;
        }
    }
    stats.overdraw = filled / area;
    return stats;
}
