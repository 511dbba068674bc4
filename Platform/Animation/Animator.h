#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

class AnimatorController;
struct AnimationEvent;
struct AnimationTrack;
struct AnimatorState;

// Plays an animator controller on its object. Triggers move it between states; the current
// state's clip sets values on the object and its descendants and calls operations of the
// object's components at its event times. It advances in scaled time after the frame ticks and
// restarts in the controller's default state at every enable.
class Animator : public Component {
    DECLARE_COMPONENT(Animator);

public:
    // Runs before the IK chains and the particle systems.
    static constexpr int SYSTEM_PRIORITY = 100;

    // Sets the trigger until a transition uses it or it is reset. May be called before the
    // creation hook and while inactive. A trigger the controller lacks warns and changes nothing.
    void SetTrigger(std::string trigger);
    // Clears a set trigger; a trigger the controller lacks warns.
    void ResetTrigger(std::string trigger);
    // The current state's name; "" before the first enable.
    const std::string& CurrentState() const { return m_state; }
    bool IsInState(std::string_view state) const { return m_state == state; }
    // Seconds (scaled time times speed) spent in the current state.
    float StateTime() const { return m_state_time; }
    // Multiplier of the clips' playback, 0 or more.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    // The controller asset; owned by the asset library.
    const AnimatorController* Controller() const { return m_controller; }

    // Advances by dt seconds of scaled time; the animation system calls it in LateUpdate.
    void LateTick(float dt);
    // Room for every trigger at once, a target per path and a state's events due in one frame,
    // so that setting a trigger or playing a state allocates nothing; made at the scene's load,
    // or for a copy at its creation hook.
    void Prepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const AnimatorState& State() const;
    void Enter(int state);
    void TakeTransition();
    void Advance(double seconds);
    // Fires the current state's events whose times lie in (from, to]; false when an event
    // stopped or restarted this animator.
    bool FireEvents(double from, double to);
    void Fire(const AnimationEvent& event);
    // Sets the current state's tracks to their values after seconds in the state.
    void ApplyPose(double seconds);
    void ApplyTrack(const AnimationTrack& track, float clip_time);
    void ApplyTint(GameObject& target, const AnimationTrack& track, const std::array<float, 4>& value);
    // True the first time it is asked about key.
    bool WarnOnce(const void* key);
    bool KnowsTrigger(const std::string& trigger) const;

    const AnimatorController* m_controller = nullptr;
    float m_speed = 1.0f;

    // State, shown in dumps.
    std::string m_state;
    float m_state_time = 0.0f;
    std::vector<std::string> m_triggers;

    int m_state_index = -1;
    double m_time = 0.0;
    bool m_fresh = true; // no time has passed in the state: events at 0 are still due
    bool m_pose_dirty = false;
    float m_posed_clip_time = -1.0f;
    unsigned m_generation = 0; // counts state entries
    std::vector<Ref<GameObject>> m_targets;
    std::vector<const AnimationEvent*> m_due;
    std::vector<const void*> m_warned;
};
