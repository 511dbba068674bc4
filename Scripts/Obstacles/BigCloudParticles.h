#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

// Switches its clouds on when anything enters its trigger area; nothing switches them off.
class BigCloudParticles : public Component {
    DECLARE_COMPONENT(BigCloudParticles);

public:
    void OnTriggerEnter(Collider2D& other) override;

private:
    Ref<GameObject> m_cloud_particles;
};
