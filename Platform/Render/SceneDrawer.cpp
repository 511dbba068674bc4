/*
 * Walks the object tree once per frame, sorts what it finds into a world pass and an overlay pass,
 * and writes both into a draw list. The collected pointers and shift indices sit in member vectors
 * that Build resets first, so they mean something only within one Build. A single context goes
 * through all the passes, and Build changes its transform and shift between them. The order of the
 * calls is therefore both the paint order and part of the state.
 */
#include "Platform/Render/SceneDrawer.h"

#include <algorithm>

#include "Platform/Core/DrawnPose.h"
#include "Platform/Core/World.h"
#include "Platform/Render/AdvertCardView.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/OverlayDrawable.h"
#include "Platform/Render/ParticleRenderer.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/StatsOverlay.h"
#include "Platform/Render/WorldDrawable.h"
#include "Platform/Services/AdvertCard.h"

namespace {
constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;
} // namespace

ScreenTransform SceneDrawer::WorldToOutput(const Letterbox& letterbox) {
    const Camera* camera = Camera::Main();
    const float size = camera ? camera->m_orthographic_size : DEFAULT_ORTHOGRAPHIC_SIZE;
    const Vector3 eye = camera ? camera->DrawnPosition() : Vector3();
    // The orthographic size is half the visible height in world units: size 5 on a 1080-pixel-high
    // screen at scale 1 gives 1080 / 10 = 108 output pixels per unit.
    const float ppu = letterbox.Scale() * letterbox.ScreenSize().y / (2.0f * size);
    const Vector2 middle = letterbox.ToOutput(letterbox.ScreenSize() * 0.5f);
    // The offsets make the eye land on middle: eye.x * ppu cancels out in x, and in y it is added
    // because the scale there is negative.
    return {ppu, -ppu, middle.x - eye.x * ppu, middle.y + eye.y * ppu};
}

ScreenTransform SceneDrawer::ScreenToOutput(const Letterbox& letterbox) {
    const float s = letterbox.Scale();
    const Rect area = letterbox.Area();
    // Screen y 0 is the bottom edge, so it maps to area.y plus the full scaled height; the top
    // edge maps to area.y.
    return {s, -s, area.x, area.y + letterbox.ScreenSize().y * s};
}

void SceneDrawer::Build(const World& world, const Letterbox& letterbox, DrawList& list) {
    m_world_items.clear();
    m_overlay_items.clear();
    // Entry 0 is the unmoved state the roots start from. Collect hands shifts down as indices,
    // which stay valid when the vector grows and reallocates.
    m_shifts.assign(1, DrawShift());
    for (const auto* roots : {&world.SceneRoots(), &world.PersistentRoots()})
        for (const auto& root : *roots)
            Collect(*root, false, 0);
    const Camera* camera = Camera::Main();
    list.Clear(camera ? camera->m_background_color : Color::Black(), letterbox.Area());
    DrawContext context{
        &list, &m_scratch, WorldToOutput(letterbox), letterbox.ScreenSize(), letterbox.Scale(), DrawShift()};
    DrawWorld(context);
    // DrawWorld leaves the last item's shift in the context, which would otherwise move the
    // overlay.
    context.shift = DrawShift();
    context.to_output = ScreenToOutput(letterbox);
    DrawOverlay(context);
    if (AdvertCard::IsCoveringScreen())
        AdvertCardView::Draw(context);
    StatsOverlay::Draw(context);
}

void SceneDrawer::Collect(const GameObject& object, bool in_canvas, size_t shift) {
    if (!object.ActiveInHierarchy())
        return;
    // Adds an entry only where an object changes the inherited shift, so an unmoved subtree goes
    // on sharing its parent's index.
    if (const DrawShift own = DrawnPose::ShiftBelow(object, m_shifts[shift]); !(own == m_shifts[shift])) {
        m_shifts.push_back(own);
        shift = m_shifts.size() - 1;
    }
    const Canvas* canvas = object.GetComponent<Canvas>();
    // Once true it stays true for the whole subtree; a disabled Canvas further down does not end
    // it.
    in_canvas = in_canvas || (canvas && canvas->IsEnabled());
    const bool has_particle_renderer = object.GetComponent<ParticleRenderer>() != nullptr;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* c = object.ComponentAt(i);
        if (c->IsDestroyed() || !c->IsEnabled())
            continue;
        if (const auto* drawable = dynamic_cast<const WorldDrawable*>(c))
            m_world_items.push_back({drawable->SortingOrder(), drawable, nullptr, shift});
        else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c);
                 particles && !has_particle_renderer)
            m_world_items.push_back({0, nullptr, particles, shift});
        else if (const auto* overlay = dynamic_cast<const OverlayDrawable*>(c); overlay && in_canvas)
            m_overlay_items.push_back(overlay);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Collect(*object.Child(i), in_canvas, shift);
}

void SceneDrawer::DrawWorld(DrawContext& context) {
    // Must be stable: items of equal order keep the tree order in which Collect pushed them.
    std::stable_sort(m_world_items.begin(), m_world_items.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& item : m_world_items) {
        context.shift = m_shifts[item.shift];
        if (item.drawable)
            item.drawable->Draw(context);
        else
            ParticleRenderer::DrawParticles(*item.particles, context, false);
    }
}

void SceneDrawer::DrawOverlay(DrawContext& context) {
    for (const OverlayDrawable* drawable : m_overlay_items)
        drawable->Draw(context);
}
