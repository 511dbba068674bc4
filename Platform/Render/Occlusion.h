#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Render/DrawList.h"

// What of a frame shows: pieces outside the clip area, or under opaque convex pieces drawn after
// them, are left out, and a big convex piece is cut down to the parts of it that still show. The
// hiding is found on a grid of tiles over the clip area (a tile is hidden once an opaque piece
// covers all of it), so nothing that shows is ever left out; the background is filled only on the
// tiles that no opaque piece hides.
class Occlusion {
public:
    // Copies what shows of drawn, in its order, into shown.
    void Apply(const DrawList& drawn, DrawList& shown);

private:
    struct Span {
        int first, last; // tiles, inclusive; first > last when empty
    };
    struct Trimmed {
        size_t piece;
        size_t first_polygon, polygon_count; // into m_polygons
    };
    struct Polygon {
        size_t first, count; // into m_points and m_colors
    };

    void MakeGrid(Rect clip);
    // Where the cut before a column or row runs, in output pixels.
    float ColumnEdge(int column) const;
    float RowEdge(int row) const;
    bool Covered(int column, int row) const {
        return m_covered[static_cast<size_t>(row * m_columns + column)];
    }
    // The tiles a box touches; false when it lies outside the clip area.
    bool TilesOf(Rect box, Span& columns, Span& rows) const;
    bool AllCovered(const Span& columns, const Span& rows) const;
    bool AnyCovered(const Span& columns, const Span& rows) const;
    // Marks the tiles that the convex piece covers completely.
    void Cover(const DrawList& list, const DrawList::Piece& piece, const Span& columns, const Span& rows);
    // The piece cut to the tiles of its box that are not hidden, into m_polygons.
    void Trim(const DrawList& list, const DrawList::Piece& piece, const Span& columns, const Span& rows);
    // Calls add with the rectangles (output pixels) that together make the tiles in the range
    // that are not hidden: runs of a row, grown down while the rows below repeat them.
    template <typename Add>
    void UncoveredRects(const Span& columns, const Span& rows, Add add);
    // The background's colour on the tiles nothing opaque hides.
    void AddBackground(const DrawList& drawn, DrawList& shown);
    void AddCut(const DrawList& list, const DrawList::Piece& piece, Rect box);

    Rect m_clip;
    int m_columns = 0, m_rows = 0;
    float m_tile_width = 0.0f, m_tile_height = 0.0f;
    std::vector<uint8_t> m_covered;  // per tile
    std::vector<uint8_t> m_fate;     // per piece: what goes into the shown list
    std::vector<Trimmed> m_trimmed;  // pieces drawn cut, last first
    std::vector<Polygon> m_polygons; // their parts
    std::vector<Vector2> m_points;
    std::vector<Color> m_colors;
    std::vector<Span> m_open, m_runs; // runs of uncovered tiles: still growing down, of this row
    std::vector<int> m_open_top;      // the first row of each open run
    std::vector<Vector2> m_ring, m_cut_points;
    std::vector<Color> m_ring_colors, m_cut_colors;
};
