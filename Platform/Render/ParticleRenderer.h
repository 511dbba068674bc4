#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Render/WorldDrawable.h"

class ParticleSystem;

// Draws the ParticleSystem on its object: each live particle a disc of its size and colour, and
// the trail a band through its points. Optional: a system without one is drawn as solid discs at
// sorting order 0.
class ParticleRenderer : public Component, public WorldDrawable {
    DECLARE_COMPONENT(ParticleRenderer);

public:
    int m_sorting_order = 0; // lower draws further back
    bool m_soft = false;     // discs fade to clear at their rim

    int SortingOrder() const override { return m_sorting_order; }
    void Draw(DrawContext& context) const override;
    // Draws system's particles and trail; context maps world units to output pixels.
    static void DrawParticles(const ParticleSystem& system, DrawContext& context, bool soft);
};
