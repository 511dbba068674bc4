/*
 * Builds a frame's geometry in one vertex array and one index array. The shape calls bracket their
 * vertices and triangles between BeginPiece and EndPiece, which records the span as a piece, drops
 * it when it is empty or wholly clear, and otherwise adds it to a draw command. Neighbouring
 * pieces of equal opacity share a command, so drawing order is kept with few state changes. Texts
 * go to their own array and get a command and a piece each. Indices count from the start of the
 * whole list, so pieces copied from another list have to be rebased.
 */
#include "Platform/Render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace {
// A mitre longer than this many half widths (a sharp turn) is cut to it.
constexpr float MITRE_LIMIT = 2.0f;
// Compared with squared lengths, so points closer than 0.01 pixels count as one.
constexpr float SAME_POINT = 1e-4f;
// Drawn as 255 of 255.
constexpr float OPAQUE_ALPHA = 254.5f / 255.0f;
// Drawn as 0 of 255.
constexpr float CLEAR_ALPHA = 0.5f / 255.0f;

Vector2 Perpendicular(Vector2 d) {
    return {-d.y, d.x};
}
} // namespace

void DrawList::Clear(Color background, Rect clip) {
    m_background = background;
    m_clip = clip;
    m_vertices.clear();
    m_indices.clear();
    m_texts.clear();
    m_commands.clear();
    m_pieces.clear();
    // Clear turns the background fill back on, so a caller that wants it off must say so after
    // Clear.
    m_background_shown = true;
}

// Notes where both arrays end now. Pieces cannot nest, because EndPiece closes whichever was
// pushed last.
void DrawList::BeginPiece() {
    Piece piece;
    piece.first_index = m_indices.size();
    piece.first_vertex = m_vertices.size();
    m_pieces.push_back(piece);
}

// Measures what was appended since BeginPiece by comparing array sizes, so nothing else may be
// added to the arrays in between.
void DrawList::EndPiece(bool convex, bool has_hub) {
    Piece& piece = m_pieces.back();
    piece.index_count = m_indices.size() - piece.first_index;
    piece.vertex_count = m_vertices.size() - piece.first_vertex;
    if (piece.index_count == 0) {
        m_pieces.pop_back();
        return;
    }
    piece.convex = convex;
    piece.has_hub = has_hub;
    Vector2 low = m_vertices[piece.first_vertex].position, high = low;
    piece.opaque = true;
    bool visible = false;
    for (size_t i = piece.first_vertex; i < m_vertices.size(); ++i) {
        const DrawVertex& v = m_vertices[i];
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
        // One vertex below the threshold makes the whole piece blended, while one vertex above the
        // clear threshold is enough to keep it.
        piece.opaque = piece.opaque && v.color.a >= OPAQUE_ALPHA;
        visible = visible || v.color.a >= CLEAR_ALPHA;
    }
    // Wholly clear (a fade at its start or end): nothing to draw.
    if (!visible) {
        // The piece is still the tail of both arrays, so shrinking them removes just that. No
        // command has counted its indices yet.
        m_indices.resize(piece.first_index);
        m_vertices.resize(piece.first_vertex);
        m_pieces.pop_back();
        return;
    }
    piece.bounds = {low.x, low.y, high.x - low.x, high.y - low.y};
    // A new run starts after a text or when opacity changes. Opaque pieces of 12 and 6 indices in
    // a row give one command with count 18; a blended piece between them would give three
    // commands.
    if (m_commands.empty() || m_commands.back().is_text || m_commands.back().opaque != piece.opaque)
        m_commands.push_back({false, piece.first_index, 0, piece.opaque});
    m_commands.back().count += piece.index_count;
}

int DrawList::AddVertex(Vector2 position, Color color) {
    m_vertices.push_back({position, color});
    return static_cast<int>(m_vertices.size() - 1);
}

void DrawList::AddTriangle(int a, int b, int c) {
    m_indices.insert(m_indices.end(), {a, b, c});
}

void DrawList::AddConvex(const std::vector<Vector2>& ring, const std::vector<Color>& colors, Vector2 center,
                         Color center_color) {
    if (ring.size() < 3 || colors.size() != ring.size())
        return;
    BeginPiece();
    const int hub = AddVertex(center, center_color);
    const int first = static_cast<int>(m_vertices.size());
    for (size_t i = 0; i < ring.size(); ++i)
        AddVertex(ring[i], colors[i]);
    // The modulo closes the fan back to the first ring point: a ring of 4 gives 5 vertices and 4
    // triangles, the last being hub, fourth point, first point.
    const int count = static_cast<int>(ring.size());
    for (int i = 0; i < count; ++i)
        AddTriangle(hub, first + i, first + (i + 1) % count);
    EndPiece(true, true);
}

void DrawList::AddConvex(const std::vector<Vector2>& ring, Color color) {
    // The scratch colours are passed on by reference, so the overload called here must not write
    // to them.
    m_scratch_colors.assign(ring.size(), color);
    AddConvex(ring, m_scratch_colors);
}

void DrawList::AddConvex(const std::vector<Vector2>& ring, const std::vector<Color>& colors) {
    if (ring.size() < 3 || colors.size() != ring.size())
        return;
    BeginPiece();
    const int first = static_cast<int>(m_vertices.size());
    for (size_t i = 0; i < ring.size(); ++i)
        AddVertex(ring[i], colors[i]);
    // A ring of n points gives n - 2 triangles; for 4 points they are (0, 1, 2) and (0, 2, 3),
    // counted from first.
    for (int i = 1; i + 1 < static_cast<int>(ring.size()); ++i)
        AddTriangle(first, first + i, first + i + 1);
    EndPiece(true, false);
}

// Copies the vertices and rebases the indices, then lets EndPiece work out bounds, opacity and
// command anew for this list. from must be a different list, since a vector cannot insert a range
// of itself.
void DrawList::AddPiece(const DrawList& from, const Piece& piece) {
    if (piece.text != SIZE_MAX)
        return AddText(from.m_texts[piece.text]);
    BeginPiece();
    // Signed, because it may be negative: a piece starting at vertex 40 copied to a list of 10
    // vertices has shift -30, so index 42 becomes 12.
    const int shift = static_cast<int>(m_vertices.size()) - static_cast<int>(piece.first_vertex);
    m_vertices.insert(m_vertices.end(), from.m_vertices.begin() + static_cast<long>(piece.first_vertex),
                      from.m_vertices.begin() + static_cast<long>(piece.first_vertex + piece.vertex_count));
    for (size_t i = piece.first_index; i < piece.first_index + piece.index_count; ++i)
        m_indices.push_back(from.m_indices[i] + shift);
    EndPiece(piece.convex, piece.has_hub);
}

void DrawList::AddRibbon(const std::vector<Vector2>& points, const std::vector<float>& half_widths,
                         Color color, bool closed) {
    Ribbon(points, half_widths, nullptr, color, closed);
}

void DrawList::AddRibbon(const std::vector<Vector2>& points, const std::vector<float>& half_widths,
                         const std::vector<Color>& colors, bool closed) {
    Ribbon(points, half_widths, &colors, Color(), closed);
}

void DrawList::Ribbon(const std::vector<Vector2>& points, const std::vector<float>& half_widths,
                      const std::vector<Color>* colors, Color color, bool closed) {
    m_scratch_points.clear();
    m_scratch_widths.clear();
    m_scratch_colors.clear();
    // Input lists of unequal length are cut to the shortest.
    const size_t count =
        std::min(points.size(), colors ? std::min(half_widths.size(), colors->size()) : half_widths.size());
    for (size_t i = 0; i < count; ++i) {
        // Measured from the last point kept, not the last one read, so tiny steps add up: of x =
        // 0, 0.006 and 0.012 only the middle one is skipped.
        if (!m_scratch_points.empty() && (points[i] - m_scratch_points.back()).SqrMagnitude() < SAME_POINT)
            continue;
        m_scratch_points.push_back(points[i]);
        m_scratch_widths.push_back(half_widths[i]);
        m_scratch_colors.push_back(colors ? (*colors)[i] : color);
    }
    // A loop whose last point repeats the first would have a closing segment of no length and no
    // direction.
    if (closed && m_scratch_points.size() > 2 &&
        (m_scratch_points.front() - m_scratch_points.back()).SqrMagnitude() < SAME_POINT) {
        m_scratch_points.pop_back();
        m_scratch_widths.pop_back();
        m_scratch_colors.pop_back();
    }
    const int n = static_cast<int>(m_scratch_points.size());
    if (n < 2 || (closed && n < 3))
        return;
    BeginPiece();
    const int first = static_cast<int>(m_vertices.size());
    for (int i = 0; i < n; ++i) {
        const bool has_prev = closed || i > 0;
        const bool has_next = closed || i + 1 < n;
        const Vector2 p = m_scratch_points[i];
        const Vector2 prev_dir = has_prev ? (p - m_scratch_points[(i + n - 1) % n]).Normalized() : Vector2();
        const Vector2 next_dir = has_next ? (m_scratch_points[(i + 1) % n] - p).Normalized() : Vector2();
        // An open end has a single neighbour, so its edge is square to that one segment.
        Vector2 normal = Perpendicular(has_prev ? prev_dir : next_dir);
        float length = m_scratch_widths[i];
        if (has_prev && has_next) {
            const Vector2 mitre = (Perpendicular(prev_dir) + Perpendicular(next_dir)).Normalized();
            // In a full reversal the two perpendiculars cancel; with a zero mitre the previous
            // segment's normal and the plain half width stay.
            if (mitre.SqrMagnitude() > 0.0f) {
                const float cosine = Vector2::Dot(mitre, Perpendicular(prev_dir));
                // Dividing by the cosine of half the turn keeps the band's width through the
                // corner. With half width 3, a 90 degree turn gives 3 / 0.707 = 4.24; past 120
                // degrees the result stays at 6.
                length /= std::max(cosine, 1.0f / MITRE_LIMIT);
                normal = mitre;
            }
        }
        AddVertex(p + normal * length, m_scratch_colors[i]);
        AddVertex(p - normal * length, m_scratch_colors[i]);
    }
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        // Point i owns vertices first + 2i and the one after it, on opposite sides. With first =
        // 10, segment 0 becomes (10, 11, 12) and (11, 13, 12); a loop's last segment wraps to the
        // first pair.
        const int a = first + 2 * i;
        const int b = first + 2 * ((i + 1) % n);
        AddTriangle(a, a + 1, b);
        AddTriangle(a + 1, b + 1, b);
    }
    EndPiece(false, false);
}

void DrawList::AddCap(Vector2 end, Vector2 outward, float radius, Color color, int segments) {
    if (radius <= 0.0f || segments < 1)
        return;
    BeginPiece();
    const int hub = AddVertex(end, color);
    const Vector2 side = Perpendicular(outward);
    int previous = AddVertex(end + side * radius, color);
    for (int i = 1; i <= segments; ++i) {
        // The angle sweeps from side (0) through outward (half of PI) to the opposite side (PI),
        // so with 4 segments point 2 is the tip of the bulge.
        const float angle = Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const Vector2 p = end + (side * std::cos(angle) + outward * std::sin(angle)) * radius;
        const int current = AddVertex(p, color);
        AddTriangle(hub, previous, current);
        previous = current;
    }
    EndPiece(false, false);
}

void DrawList::AddText(const TextDraw& text) {
    if (text.text.empty())
        return;
    m_texts.push_back(text);
    // The text takes its place in the command order, so triangles added later start a new run and
    // draw over it.
    m_commands.push_back({true, m_texts.size() - 1, 1, false});
    // Its geometry fields and bounds stay at their defaults, so readers must check text before
    // using them.
    Piece piece;
    piece.text = m_texts.size() - 1;
    m_pieces.push_back(piece);
}
