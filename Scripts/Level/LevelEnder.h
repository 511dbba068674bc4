#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"

class AudioClip;
class AudioSource;
class LegsAnimation;
class LevelManager;
class ParticleSystem;
class PlayerMovementController;

// The statue at the end of every level. When the ball enters it, the ball is taken out of play
// and drawn in front of the statue, the leg is inserted, the dark eye gives way to the good eye,
// the end event is raised, and the talisman is switched on.
class LevelEnder : public Component {
    DECLARE_COMPONENT(LevelEnder);

public:
    // Raised once per level, during the statue sequence.
    Event<> on_level_ended;

    void OnTriggerEnter(Collider2D& other) override;

private:
    Sequence MovePlayerToStatue();
    Sequence InsertLeg();
    Sequence TurnOffDarkAura();

    Ref<LevelManager> levelManager; // nothing reads it: the manager subscribes itself
    Ref<GameObject> m_player_final_position;
    bool m_do_leg_animation = true;
    bool m_do_talisman_animation = true;
    Ref<LegsAnimation> m_legs_animation;
    Ref<AudioSource> m_audioSource;
    Ref<AudioSource> m_audioSource_free;
    const AudioClip* m_leg_inserted_sound = nullptr;
    const AudioClip* m_free_sfx = nullptr;
    Ref<GameObject> m_dark_eye;
    Ref<GameObject> m_good_eye;
    Ref<ParticleSystem> m_dark_Aura;
    Ref<GameObject> m_explotion;
    Ref<GameObject> m_talisman;
    Ref<GameObject> m_camera;
    Ref<PlayerMovementController> playerMovementController;
    bool m_end_sequence_started = false;
    SequenceHandle m_move_player_to_statue_coroutine;
};
