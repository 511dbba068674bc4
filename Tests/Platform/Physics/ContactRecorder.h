#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Physics/Collision2D.h"

// Records the contacts its object hears as "enter Other", "stay Other", "exit Other" and
// "collision Other" (Other: the other collider's object name), and can act in any of them.
class ContactRecorder : public Component {
    DECLARE_COMPONENT(ContactRecorder);

public:
    std::vector<std::string> events;
    std::vector<Collision2D> collisions;
    // Called after an event is recorded, with the entry and the other collider.
    std::function<void(ContactRecorder&, const std::string& entry, Collider2D& other)> action;

    int Count(const std::string& entry) const;
    // Events recorded since the last call, joined with spaces.
    std::string TakeNew();

    void OnTriggerEnter(Collider2D& other) override { Record("enter", other); }
    void OnTriggerStay(Collider2D& other) override { Record("stay", other); }
    void OnTriggerExit(Collider2D& other) override { Record("exit", other); }
    void OnCollisionEnter(const Collision2D& collision) override;

private:
    void Record(const std::string& kind, Collider2D& other);

    size_t m_taken = 0;
};
