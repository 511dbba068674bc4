#pragma once
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Object.h"

// Watches animators that run the TriggerProbe controller (Tests/Fixtures/animations) and keeps each
// trigger they took, as "<label>.<trigger>", in the order Poll() saw them. Poll after every frame.
class TriggerLog {
public:
    void Watch(Animator* animator, std::string label);
    void Poll();
    const std::vector<std::string>& Taken() const { return m_taken; }
    // The triggers of one label, without the label.
    std::vector<std::string> TakenBy(const std::string& label) const;
    void Clear() { m_taken.clear(); }

private:
    struct Watched {
        Ref<Animator> animator;
        std::string label;
        std::string state;
        float state_time = 0.0f;
    };
    std::vector<Watched> m_watched;
    std::vector<std::string> m_taken;
};
