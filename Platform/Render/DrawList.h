#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Platform/Core/Color.h"
#include "Platform/Core/Vector.h"
#include "Platform/Render/TextAnchor.h"

// One vertex of a filled triangle, in output pixels (origin top-left).
struct DrawVertex {
    Vector2 position;
    Color color;
};

// A text drawn at a point of the output.
struct TextDraw {
    std::string_view text; // must stay valid until the list is drawn
    int pixel_size = 16;
    bool bold = false;
    Color color;
    Vector2 position; // output pixels, where the anchor point goes
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float angle = 0.0f; // degrees, clockwise on the output
};

// The frame as a backend draws it: a background, a clip area (the letterboxed screen), then
// triangles and texts in order. Built fresh each frame; the storage is kept between frames.
class DrawList {
public:
    // A run of the list: triangles (a range of Indices()) or one text (an index into Texts()).
    // A run of opaque triangles is drawn without blending.
    struct Command {
        bool is_text = false;
        size_t first = 0;
        size_t count = 0;
        bool opaque = false;
    };
    // What one Add call drew: its triangles, its vertices and the box they span (output pixels).
    // A convex piece's vertices are its ring in order (after a hub when it has one).
    struct Piece {
        size_t first_index = 0, index_count = 0;
        size_t first_vertex = 0, vertex_count = 0;
        bool convex = false;
        bool has_hub = false;
        bool opaque = false; // every vertex fully opaque
        Rect bounds;
        size_t text = SIZE_MAX; // or one text, an index into Texts()
    };

    void Clear(Color background, Rect clip);
    // Whether the clip area is filled with the background colour before the pieces (a list made by
    // Occlusion carries the background as pieces, only where it shows).
    bool BackgroundShown() const { return m_background_shown; }
    void SetBackgroundShown(bool shown) { m_background_shown = shown; }

    // A convex polygon (ring in order, either winding) filled as a fan around center; colors has
    // one colour per ring point.
    void AddConvex(const std::vector<Vector2>& ring, const std::vector<Color>& colors, Vector2 center,
                   Color center_color);
    void AddConvex(const std::vector<Vector2>& ring, Color color);
    // A convex polygon with a colour per ring point, filled as a fan from its first point.
    void AddConvex(const std::vector<Vector2>& ring, const std::vector<Color>& colors);
    // A piece of another list, copied as it is.
    void AddPiece(const DrawList& from, const Piece& piece);
    // A band along points with a half width per point and mitred joins (closed: a loop). Repeated
    // points are skipped; fewer than two distinct points draw nothing.
    void AddRibbon(const std::vector<Vector2>& points, const std::vector<float>& half_widths, Color color,
                   bool closed);
    // The same with a colour per point (one per entry of points).
    void AddRibbon(const std::vector<Vector2>& points, const std::vector<float>& half_widths,
                   const std::vector<Color>& colors, bool closed);
    // A half disc closing a band's end: centred on end, bulging along outward (a unit vector).
    void AddCap(Vector2 end, Vector2 outward, float radius, Color color, int segments);
    void AddText(const TextDraw& text);

    Color Background() const { return m_background; }
    Rect Clip() const { return m_clip; }
    const std::vector<DrawVertex>& Vertices() const { return m_vertices; }
    const std::vector<int>& Indices() const { return m_indices; }
    const std::vector<TextDraw>& Texts() const { return m_texts; }
    const std::vector<Command>& Commands() const { return m_commands; }
    const std::vector<Piece>& Pieces() const { return m_pieces; }

private:
    int AddVertex(Vector2 position, Color color);
    void BeginPiece();
    // Closes the piece begun last: its bounds, its opacity and its run.
    void EndPiece(bool convex, bool has_hub);
    void Ribbon(const std::vector<Vector2>& points, const std::vector<float>& half_widths,
                const std::vector<Color>* colors, Color color, bool closed);
    void AddTriangle(int a, int b, int c);

    Color m_background;
    Rect m_clip;
    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<TextDraw> m_texts;
    std::vector<Command> m_commands;
    std::vector<Piece> m_pieces;
    bool m_background_shown = true;
    std::vector<Vector2> m_scratch_points;
    std::vector<float> m_scratch_widths;
    std::vector<Color> m_scratch_colors;
};
