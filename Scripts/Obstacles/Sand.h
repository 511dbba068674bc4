#pragma once
#include "Platform/Core/Component.h"

class AudioClip;
class AudioSource;
class PlayerMovementController;

// Stops the ball dead, velocity and spin, when it lands on the sand (is_collider) or sinks into
// it (a trigger), with a sand sound at most once a second.
class Sand : public Component {
    DECLARE_COMPONENT(Sand);

public:
    void OnCreate() override;
    void OnCollisionEnter(const Collision2D& collision) override;
    void OnTriggerEnter(Collider2D& other) override;

private:
    void SandHit(GameObject& player);
    Sequence PlaySfxCoroutine();

    Ref<PlayerMovementController> playerMovementController;
    Ref<AudioSource> m_audio_source; // on the sand's own object
    SequenceHandle m_play_sfx_coroutine;
    bool is_collider = false;
    const AudioClip* m_sand_hit_sfx = nullptr;
};
