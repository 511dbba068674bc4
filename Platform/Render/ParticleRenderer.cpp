/*
 * Converts a particle system's trail and discs from world units to output pixels and adds them to
 * the draw list, the trail first. Draw only finds the system on its object; the static
 * DrawParticles does the work and needs no renderer component. The helpers share the context's
 * scratch buffers, and each refills the ones it uses.
 */
#include "Platform/Render/ParticleRenderer.h"

#include <cmath>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/ShapeGeometry.h"

REGISTER_COMPONENT(ParticleRenderer) {
    r.Field("m_sorting_order", &ParticleRenderer::m_sorting_order).Field("m_soft", &ParticleRenderer::m_soft);
}

void ParticleRenderer::Draw(DrawContext& context) const {
    if (const ParticleSystem* system = GetComponent<ParticleSystem>())
        DrawParticles(*system, context, m_soft);
}

namespace {
void Trail(const ParticleSystem& system, DrawContext& context) {
    DrawScratch& s = *context.scratch;
    s.points.clear();
    s.colors.clear();
    for (const TrailPoint& point : system.TrailPoints()) {
        s.points.push_back(context.to_output.Apply(point.position.XY()));
        s.colors.push_back(point.color);
    }
    s.widths.assign(s.points.size(), system.TrailWidth() * 0.5f * context.to_output.PixelsPerUnit());
    context.list->AddRibbon(s.points, s.widths, s.colors, false);
}

void Disc(const Particle& particle, DrawContext& context, bool soft) {
    DrawScratch& s = *context.scratch;
    const float radius = particle.size * 0.5f * context.to_output.PixelsPerUnit();
    // Skips discs too small or too clear to show: size 0.004 at 100 pixels per unit has a radius
    // of 0.2 and is left out.
    if (radius < 0.25f || particle.color.a <= 0.0f)
        return;
    const Vector2 center = context.to_output.Apply(particle.position.XY());
    const int segments = ShapeGeometry::CircleSegments(radius);
    s.ring.clear();
    for (int i = 0; i < segments; ++i) {
        // The angle stops one step short of a full turn, so the first point is not repeated.
        const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        s.ring.push_back(center + Vector2(std::cos(angle), std::sin(angle)) * radius);
    }
    // A soft rim keeps the particle's red, green and blue and drops only alpha, so the disc fades
    // out without shifting toward another colour.
    const Color rim =
        soft ? Color(particle.color.r, particle.color.g, particle.color.b, 0.0f) : particle.color;
    s.colors.assign(s.ring.size(), rim);
    context.list->AddConvex(s.ring, s.colors, center, particle.color);
}
} // namespace

void ParticleRenderer::DrawParticles(const ParticleSystem& system, DrawContext& context, bool soft) {
    if (system.TrailEnabled())
        Trail(system, context);
    for (const Particle& particle : system.Particles())
        Disc(particle, context, soft);
}
