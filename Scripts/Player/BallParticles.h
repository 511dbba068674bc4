#pragma once
#include <map>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

class AudioClip;
class AudioSource;
class PlayerMovementController;

// The ball's landings on ground: a hard one raises dust and thuds; a soft one sounds by the
// ground's tag ("Grass", "Stone"), unless the last landing is still sounding.
class BallParticles : public Component {
    DECLARE_COMPONENT(BallParticles);

public:
    void OnCreate() override;
    void OnCollisionEnter(const Collision2D& collision) override;

private:
    void HardLanding();
    void SoftLanding(const GameObject& ground);

    Ref<PlayerMovementController> m_controller; // the ball; its landings are read off the contacts
    Ref<GameObject> m_touch_ground_particles;
    Vector3 m_position_offset;
    float m_velocity_big_hit_threshold = 4.3f;
    float m_velocity_small_hit_threshold = 0.0f;
    Ref<AudioSource> m_source;
    const AudioClip* m_grass_sound = nullptr;
    const AudioClip* m_stone_sound = nullptr;
    const AudioClip* m_big_impact_sound = nullptr;
    std::map<std::string, const AudioClip*> m_sounds;
};
