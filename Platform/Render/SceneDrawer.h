#pragma once
#include <vector>

#include "Platform/Core/DrawShift.h"
#include "Platform/Input/Letterbox.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/DrawList.h"

class World;
class GameObject;
class WorldDrawable;
class OverlayDrawable;
class ParticleSystem;

// Turns a world's current state into the frame's draw list: the main camera's background over the
// letterboxed screen, the world's drawables (and particle systems without a ParticleRenderer, at
// order 0) by sorting order then tree order, the overlay (what lies under an enabled Canvas) in
// tree order, the advert card while one covers the screen, and the stats label while it is shown.
class SceneDrawer {
public:
    void Build(const World& world, const Letterbox& letterbox, DrawList& list);

    // How the main camera (or, without one, a default view at the origin) maps world units to output pixels.
    static ScreenTransform WorldToOutput(const Letterbox& letterbox);
    // Screen pixels to output pixels.
    static ScreenTransform ScreenToOutput(const Letterbox& letterbox);

private:
    struct WorldItem {
        int order;
        const WorldDrawable* drawable;   // or
        const ParticleSystem* particles; // drawn with the default look
        size_t shift;                    // index into m_shifts: how its object is drawn moved
    };
    // Active objects depth-first from the roots: what each pass draws, in tree order.
    void Collect(const GameObject& object, bool in_canvas, size_t shift);
    void DrawWorld(DrawContext& context);
    void DrawOverlay(DrawContext& context);

    std::vector<WorldItem> m_world_items;
    std::vector<const OverlayDrawable*> m_overlay_items;
    std::vector<DrawShift> m_shifts; // the first is no shift
    DrawScratch m_scratch;
};
