/*
 * Turns contact callbacks into text entries that tests compare as strings, keeping the whole
 * history while a cursor marks what was already handed out.
 */
#include "Tests/Platform/Physics/ContactRecorder.h"

#include <algorithm>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Collider2D.h"

REGISTER_COMPONENT(ContactRecorder) {}

int ContactRecorder::Count(const std::string& entry) const {
    return static_cast<int>(std::count(events.begin(), events.end(), entry));
}

std::string ContactRecorder::TakeNew() {
    std::string joined;
    // Only the cursor advances; events keeps its entries, so Count still sees those already taken.
    for (; m_taken < events.size(); ++m_taken)
        joined += (joined.empty() ? "" : " ") + events[m_taken];
    return joined;
}

void ContactRecorder::OnCollisionEnter(const Collision2D& collision) {
    // Stored before Record, so an action can already read this collision's details.
    collisions.push_back(collision);
    Record("collision", *collision.collider);
}

void ContactRecorder::Record(const std::string& kind, Collider2D& other) {
    const std::string entry = kind + " " + other.gameObject().Name();
    events.push_back(entry);
    if (action)
        action(*this, entry, other);
}
