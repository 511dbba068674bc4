/*
 * Rewrites a finished draw list into another one, leaving out what later opaque shapes hide. Apply
 * lays a grid of tiles over the clip area and walks the pieces from front to back; opaque convex
 * pieces mark the tiles they cover, and pieces behind them are dropped, kept whole or cut to the
 * uncovered tiles. The background is then added where tiles remain uncovered, followed by the
 * surviving pieces in their original order. The grid, the fates and the cut polygons are members
 * that are reset in Apply, so one call must finish before the next begins.
 */
#include "Platform/Render/Occlusion.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float TILE_PIXELS = 24.0f;
// Pieces spanning fewer tiles are drawn whole or not at all: cutting them saves little.
constexpr int TRIM_MIN_TILES = 40;
// Kept inside an occluder's edge, in pixels, so that no pixel it leaves uncovered counts as hidden.
constexpr float EDGE_MARGIN = 1.0f;
// The fate of a piece, stored by its index in the source list during the backward walk and read in
// the forward one.
constexpr uint8_t DROP = 0, WHOLE = 1, TRIMMED = 2;

// Where a convex ring crosses the horizontal line at y: [left, right]; left > right when it does not.
void Chord(const std::vector<DrawVertex>& vertices, size_t first, size_t count, float y, float& left,
           float& right) {
    // Starting from an empty interval means a line that misses the ring covers no tile: no finite
    // edge is at or beyond an infinite left.
    left = INFINITY;
    right = -INFINITY;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 a = vertices[first + i].position, b = vertices[first + (i + 1) % count].position;
        if ((a.y < y && b.y < y) || (a.y > y && b.y > y))
            continue;
        // A level edge contributes both its ends, which also avoids dividing by zero. The edge
        // from (0, 0) to (10, 20) meets y = 5 at x = 2.5.
        const float x = a.y == b.y ? std::min(a.x, b.x) : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        const float x2 = a.y == b.y ? std::max(a.x, b.x) : x;
        left = std::min(left, x);
        right = std::max(right, x2);
    }
}

// The hub is stored ahead of the ring and is not on the outline, so outline work has to skip it.
size_t RingFirst(const DrawList::Piece& piece) {
    return piece.first_vertex + (piece.has_hub ? 1 : 0);
}
size_t RingCount(const DrawList::Piece& piece) {
    return piece.vertex_count - (piece.has_hub ? 1 : 0);
}

// A fan whose hub holds the mean of its ring's colours is one linear gradient (a shape's fill):
// cut anywhere it looks the same. A soft disc (clear rim, solid hub) is not.
bool IsLinearFill(const std::vector<DrawVertex>& vertices, const DrawList::Piece& piece) {
    // A piece without a hub passes whatever its colours are.
    if (!piece.has_hub)
        return true;
    Color mean{0, 0, 0, 0};
    const size_t first = RingFirst(piece), count = RingCount(piece);
    for (size_t i = first; i < first + count; ++i)
        mean = {mean.r + vertices[i].color.r, mean.g + vertices[i].color.g, mean.b + vertices[i].color.b,
                mean.a + vertices[i].color.a};
    const float n = static_cast<float>(count);
    const Color hub = vertices[piece.first_vertex].color;
    // One step of 255 per channel. A ring with red 0, 0, 1, 1 needs a hub red near 0.5 to pass.
    const float tolerance = 1.0f / 255.0f;
    return std::fabs(mean.r / n - hub.r) < tolerance && std::fabs(mean.g / n - hub.g) < tolerance &&
           std::fabs(mean.b / n - hub.b) < tolerance && std::fabs(mean.a / n - hub.a) < tolerance;
}

// The part of a ring on the inner side of an axis-aligned line (sign * (p[axis] - limit) <= 0).
void CutBy(int axis, float limit, float sign, std::vector<Vector2>& points, std::vector<Color>& colors,
           std::vector<Vector2>& out_points, std::vector<Color>& out_colors) {
    out_points.clear();
    out_colors.clear();
    // Zero or less is kept: sign -1 keeps coordinates from limit upwards, sign 1 keeps those up to
    // limit.
    auto side = [&](Vector2 p) { return sign * ((axis == 0 ? p.x : p.y) - limit); };
    for (size_t i = 0; i < points.size(); ++i) {
        const size_t j = (i + 1) % points.size();
        const float a = side(points[i]), b = side(points[j]);
        if (a <= 0.0f) {
            out_points.push_back(points[i]);
            out_colors.push_back(colors[i]);
        }
        // Both tests are strict, so a corner lying on the line is added once above and not again
        // as a crossing.
        if ((a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f)) {
            // The crossing's share of the edge: distances -3 and 1 give t = -3 / -4 = 0.75. The
            // colour is taken at the same share, so a gradient runs on unchanged.
            const float t = a / (a - b);
            out_points.push_back(points[i] + (points[j] - points[i]) * t);
            out_colors.push_back(Color::Lerp(colors[i], colors[j], t));
        }
    }
    // The result ends up in the input vectors, so calls can be chained, with the old contents as
    // the next call's scratch space.
    points.swap(out_points);
    colors.swap(out_colors);
}
} // namespace

// Cuts between tiles run half a pixel past the tiles' edge, through the pixels' centres, where a
// rasteriser's fill rule gives each pixel to exactly one side (on a whole pixel's edge the software
// renderer leaves a row to neither); the margin of the covering test allows for it. At the clip
// area's edge they run a pixel outside it, where the clip cuts them: nothing ends on its last row.
float Occlusion::ColumnEdge(int column) const {
    // The argument numbers edges, not tiles: column c lies between edges c and c + 1, so m_columns
    // is the right end. Edge 3 lies 72.5 pixels from the clip's left when it is an inner edge.
    return column <= 0           ? m_clip.x - 1.0f
           : column >= m_columns ? m_clip.XMax() + 1.0f
                                 : m_clip.x + static_cast<float>(column) * m_tile_width + 0.5f;
}

float Occlusion::RowEdge(int row) const {
    return row <= 0        ? m_clip.y - 1.0f
           : row >= m_rows ? m_clip.YMax() + 1.0f
                           : m_clip.y + static_cast<float>(row) * m_tile_height + 0.5f;
}

void Occlusion::MakeGrid(Rect clip) {
    m_clip = clip;
    // Rounding up gives a clip 100 pixels wide 5 columns, the last one showing only 4 pixels. At
    // least one column and row keep the clamp range in TilesOf valid for an empty clip.
    m_columns = std::max(1, static_cast<int>(std::ceil(clip.width / TILE_PIXELS)));
    m_rows = std::max(1, static_cast<int>(std::ceil(clip.height / TILE_PIXELS)));
    // Whole pixels, so that cuts fall between pixels; the last column and row end at the clip's edge.
    m_tile_width = TILE_PIXELS;
    m_tile_height = TILE_PIXELS;
    m_covered.assign(static_cast<size_t>(m_columns * m_rows), 0);
}

// Finds the inclusive range of tiles a box touches. False means that nothing of it can show, and
// Apply then drops the piece.
bool Occlusion::TilesOf(Rect box, Span& columns, Span& rows) const {
    // Converting a non-finite value to int is undefined, so such boxes must be turned away before
    // the tile arithmetic.
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.XMax()) ||
        !std::isfinite(box.YMax()))
        return false;
    if (box.XMax() <= m_clip.x || box.x >= m_clip.XMax() || box.YMax() <= m_clip.y ||
        box.y >= m_clip.YMax() || m_clip.width <= 0.0f || m_clip.height <= 0.0f)
        return false;
    auto tile = [](float offset, float size, int count) {
        // Clamping brings boxes that overhang the clip back to its border tiles. A box from 0 to
        // 48 gets columns 0 to 2: an edge exactly on a boundary counts the next tile too, which
        // errs towards drawing.
        return std::clamp(static_cast<int>(std::floor(offset / size)), 0, count - 1);
    };
    columns = {tile(box.x - m_clip.x, m_tile_width, m_columns),
               tile(box.XMax() - m_clip.x, m_tile_width, m_columns)};
    rows = {tile(box.y - m_clip.y, m_tile_height, m_rows),
            tile(box.YMax() - m_clip.y, m_tile_height, m_rows)};
    return true;
}

bool Occlusion::AllCovered(const Span& columns, const Span& rows) const {
    for (int r = rows.first; r <= rows.last; ++r)
        for (int c = columns.first; c <= columns.last; ++c)
            if (!Covered(c, r))
                return false;
    return true;
}

bool Occlusion::AnyCovered(const Span& columns, const Span& rows) const {
    for (int r = rows.first; r <= rows.last; ++r)
        for (int c = columns.first; c <= columns.last; ++c)
            if (Covered(c, r))
                return true;
    return false;
}

// Marks tiles by comparing the ring's chords on two lines per row. The ring is convex, so an x
// range inside both chords is inside it at every height between those lines. Marks are only added,
// so coverage builds up over the pieces.
void Occlusion::Cover(const DrawList& list, const DrawList::Piece& piece, const Span& columns,
                      const Span& rows) {
    const std::vector<DrawVertex>& vertices = list.Vertices();
    const size_t first = RingFirst(piece), count = RingCount(piece);
    // The margin is kept on the tiles' inner edges only: past the clip area nothing is drawn.
    auto row_edge = [&](int r) {
        const float y = m_clip.y + static_cast<float>(r) * m_tile_height;
        return r == 0 ? y : r == m_rows ? m_clip.YMax() : y + (r == rows.first ? -EDGE_MARGIN : EDGE_MARGIN);
    };
    float top_left = 0.0f, top_right = 0.0f;
    Chord(vertices, first, count, row_edge(rows.first), top_left, top_right);
    for (int r = rows.first; r <= rows.last; ++r) {
        float bottom_left = 0.0f, bottom_right = 0.0f;
        Chord(vertices, first, count, row_edge(r + 1), bottom_left, bottom_right);
        // Chords of [10, 100] and [20, 90] share [20, 90].
        const float left = std::max(top_left, bottom_left), right = std::min(top_right, bottom_right);
        for (int c = columns.first; c <= columns.last; ++c) {
            const float x0 = m_clip.x + static_cast<float>(c) * m_tile_width;
            // With the clip at x = 0, inner column 1 needs 23 to 49 and column 2 needs 47 to 73,
            // which [20, 90] holds; column 3 needs 71 to 97 and stays uncovered.
            const float inner_left = c == 0 ? x0 : x0 - EDGE_MARGIN;
            const float inner_right = c == m_columns - 1 ? m_clip.XMax() : x0 + m_tile_width + EDGE_MARGIN;
            if (inner_left >= left && inner_right <= right)
                m_covered[static_cast<size_t>(r * m_columns + c)] = 1;
        }
        // The lower line of this row is the upper line of the next, so its chord is reused.
        top_left = bottom_left;
        top_right = bottom_right;
    }
}

// Cuts a copy of the ring to the box, one side at a time, and stores what is left for Apply to add
// later. Cutting a convex ring by straight lines leaves it convex and in order.
void Occlusion::AddCut(const DrawList& list, const DrawList::Piece& piece, Rect box) {
    m_ring.clear();
    m_ring_colors.clear();
    for (size_t i = RingFirst(piece); i < RingFirst(piece) + RingCount(piece); ++i) {
        m_ring.push_back(list.Vertices()[i].position);
        m_ring_colors.push_back(list.Vertices()[i].color);
    }
    CutBy(0, box.x, -1.0f, m_ring, m_ring_colors, m_cut_points, m_cut_colors);
    CutBy(0, box.XMax(), 1.0f, m_ring, m_ring_colors, m_cut_points, m_cut_colors);
    CutBy(1, box.y, -1.0f, m_ring, m_ring_colors, m_cut_points, m_cut_colors);
    CutBy(1, box.YMax(), 1.0f, m_ring, m_ring_colors, m_cut_points, m_cut_colors);
    // The ring does not reach into this box, as happens at the corners of a round or turned shape.
    if (m_ring.size() < 3)
        return;
    // The start is taken before the points are appended. Points and colours grow together, so one
    // range serves both.
    m_polygons.push_back({m_points.size(), m_ring.size()});
    m_points.insert(m_points.end(), m_ring.begin(), m_ring.end());
    m_colors.insert(m_colors.end(), m_ring_colors.begin(), m_ring_colors.end());
}

// Joins uncovered tiles into rectangles, handing them to add. A run of columns stays open while
// the next row has exactly the same run, and is closed otherwise. If rows 0 and 1 are open over
// columns 0 to 4 and row 2 over 0 to 1, the result is two rectangles. No tile falls in two of
// them, so a translucent piece is not blended twice.
template <typename Add>
void Occlusion::UncoveredRects(const Span& columns, const Span& rows, Add add) {
    m_open.clear();
    m_open_top.clear();
    auto close = [&](size_t i, int bottom_row) {
        const Span run = m_open[i];
        const float x = ColumnEdge(run.first), y = RowEdge(m_open_top[i]);
        add(Rect{x, y, ColumnEdge(run.last + 1) - x, RowEdge(bottom_row + 1) - y});
    };
    // The extra pass after the last row finds no runs, which closes whatever is still open.
    for (int r = rows.first; r <= rows.last + 1; ++r) {
        m_runs.clear();
        for (int c = columns.first; r <= rows.last && c <= columns.last; ++c) {
            if (Covered(c, r))
                continue;
            if (!m_runs.empty() && m_runs.back().last == c - 1)
                m_runs.back().last = c;
            else
                m_runs.push_back({c, c});
        }
        for (size_t i = 0; i < m_open.size();) {
            auto same = std::find_if(m_runs.begin(), m_runs.end(), [&](const Span& s) {
                return s.first == m_open[i].first && s.last == m_open[i].last;
            });
            if (same != m_runs.end()) {
                // A continued run leaves m_runs, so what remains there after this loop is new in
                // this row.
                m_runs.erase(same);
                ++i;
                continue;
            }
            close(i, r - 1);
            // Erasing moves the next run into slot i, so i stays put; the start rows must be
            // erased in step with the runs.
            m_open.erase(m_open.begin() + static_cast<long>(i));
            m_open_top.erase(m_open_top.begin() + static_cast<long>(i));
        }
        for (const Span& run : m_runs) {
            m_open.push_back(run);
            m_open_top.push_back(r);
        }
    }
}

void Occlusion::Trim(const DrawList& list, const DrawList::Piece& piece, const Span& columns,
                     const Span& rows) {
    // The index comes from the address, so piece must be a reference into list.Pieces(), not a
    // copy.
    Trimmed trimmed{static_cast<size_t>(&piece - list.Pieces().data()), m_polygons.size(), 0};
    UncoveredRects(columns, rows, [&](Rect box) { AddCut(list, piece, box); });
    trimmed.polygon_count = m_polygons.size() - trimmed.first_polygon;
    m_trimmed.push_back(trimmed);
}

void Occlusion::AddBackground(const DrawList& drawn, DrawList& shown) {
    // Full alpha puts the background in an opaque run, drawn without blending.
    const Color background{drawn.Background().r, drawn.Background().g, drawn.Background().b, 1.0f};
    // By now the tiles hold the coverage of the whole frame, so only background that no marked
    // tile hides is added.
    UncoveredRects({0, m_columns - 1}, {0, m_rows - 1}, [&](Rect box) {
        m_ring.assign({{box.x, box.y}, {box.XMax(), box.y}, {box.XMax(), box.YMax()}, {box.x, box.YMax()}});
        shown.AddConvex(m_ring, background);
    });
}

void Occlusion::Apply(const DrawList& drawn, DrawList& shown) {
    MakeGrid(drawn.Clip());
    const std::vector<DrawList::Piece>& pieces = drawn.Pieces();
    m_fate.assign(pieces.size(), WHOLE);
    m_trimmed.clear();
    m_polygons.clear();
    m_points.clear();
    m_colors.clear();
    // Later pieces are drawn on top, so going backwards the grid holds just the coverage of what
    // lies in front of piece i.
    for (size_t i = pieces.size(); i-- > 0;) {
        const DrawList::Piece& piece = pieces[i];
        Span columns{}, rows{};
        // A text keeps the fate WHOLE and hides nothing; it has no bounds or ring to test.
        if (piece.text != SIZE_MAX)
            continue;
        if (!TilesOf(piece.bounds, columns, rows) || AllCovered(columns, rows)) {
            m_fate[i] = DROP;
            continue;
        }
        const int tiles = (columns.last - columns.first + 1) * (rows.last - rows.first + 1);
        // Cutting needs a convex ring, some covered tile to leave out and a fill that survives
        // losing its hub. A piece over 8 by 5 tiles just reaches the minimum of 40.
        if (piece.convex && tiles >= TRIM_MIN_TILES && AnyCovered(columns, rows) &&
            IsLinearFill(drawn.Vertices(), piece)) {
            m_fate[i] = TRIMMED;
            Trim(drawn, piece, columns, rows);
        }
        // Comes after the piece's own tests, or it would find itself hidden by its own tiles.
        if (piece.convex && piece.opaque)
            Cover(drawn, piece, columns, rows);
    }
    shown.Clear(drawn.Background(), drawn.Clip());
    // Must follow Clear, which switches the background fill on again.
    shown.SetBackgroundShown(false);
    AddBackground(drawn, shown);
    // Trimmed entries were stored front to back, so reading them in reverse matches the forward
    // order of this loop.
    auto trimmed = m_trimmed.rbegin();
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (m_fate[i] == WHOLE) {
            shown.AddPiece(drawn, pieces[i]);
        } else if (m_fate[i] == TRIMMED) {
            for (size_t p = trimmed->first_polygon; p < trimmed->first_polygon + trimmed->polygon_count;
                 ++p) {
                const Polygon& polygon = m_polygons[p];
                m_ring.assign(m_points.begin() + static_cast<long>(polygon.first),
                              m_points.begin() + static_cast<long>(polygon.first + polygon.count));
                m_ring_colors.assign(m_colors.begin() + static_cast<long>(polygon.first),
                                     m_colors.begin() + static_cast<long>(polygon.first + polygon.count));
                // The cut ring goes in without a hub, as a fan from its first point. A piece that
                // left no polygons adds nothing here.
                shown.AddConvex(m_ring, m_ring_colors);
            }
            // Moves on once per trimmed piece, even one without polygons, to stay in step with the
            // fates.
            ++trimmed;
        }
    }
}
