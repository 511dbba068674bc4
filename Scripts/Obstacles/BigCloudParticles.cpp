/*
 * Activates one object on a trigger entry, whatever collider caused it; a repeated entry sets the
 * same flag again.
 */
#include "Scripts/Obstacles/BigCloudParticles.h"

#include "Platform/Core/ComponentRegistry.h"

REGISTER_COMPONENT(BigCloudParticles) {
    r.Field("m_cloud_particles", &BigCloudParticles::m_cloud_particles);
}

void BigCloudParticles::OnTriggerEnter(Collider2D&) {
    m_cloud_particles->SetActive(true);
}
