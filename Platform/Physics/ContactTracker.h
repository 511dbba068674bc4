#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Vector.h"

class b2Contact;
class b2World;
class Collider2D;
class ColliderProxy;
class Component;

// Keeps the overlap state of every collider pair and turns it into notifications. After each
// step a pair touches when its shapes overlap at the new poses: pairs Box2D has contacts for are
// tested directly, and pairs it stopped tracking (a body type change, two bodies that are not
// dynamic) are tested with b2TestOverlap, so a type change ends no overlap and starts none twice.
// A solid pair that Box2D solved during the step touches too, though a bounce parted it by the end.
// Notifications go out in pair order: exits, then enters, then stays.
class ContactTracker {
public:
    // Installs itself as world's contact listener and filter (the layer collision matrix).
    explicit ContactTracker(b2World& world);
    ~ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // After a step: finds the touching pairs and delivers enter, stay and exit notifications.
    void AfterStep();
    // Ends every pair of collider, queuing exits for the reported trigger pairs; Deliver sends them.
    void EndOverlapsOf(const ColliderProxy& collider);
    // Sends the queued notifications, unless they are held or already being sent (then the running
    // delivery sends them, after what it has).
    void Deliver();
    void SetHeld(bool held) { m_held = held; }

private:
    class Listener;
    enum class EventKind { Enter, Stay, Exit };
    using Key = std::pair<uint64_t, uint64_t>;

    struct Pair {
        ColliderProxy* a = nullptr; // the collider with the lower instance id
        ColliderProxy* b = nullptr;
        uint64_t serial = 0;
        bool trigger = false;  // trigger notifications; otherwise collision enter only
        bool reported = false; // its enter was delivered
        bool touching = false;
        bool tracked = false; // Box2D has a contact for it this step
        bool solved = false;  // Box2D solved it as touching during this step
        bool response_enabled = true;
        Vector2 point;
        Vector2 normal;            // from a toward b
        Vector2 relative_velocity; // b's minus a's
        Vector2 velocity_a;        // a's body's linear velocity
        Vector2 velocity_b;
    };

    struct Event {
        EventKind kind = EventKind::Enter;
        Key key;
        uint64_t serial = 0;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger = false;
        bool response_enabled = true;
        Vector2 point;
        Vector2 normal;
        Vector2 relative_velocity;
        Vector2 velocity_a;
        Vector2 velocity_b;
    };

    static Key KeyOf(const ColliderProxy& x, const ColliderProxy& y);
    Pair* Find(const ColliderProxy& x, const ColliderProxy& y);
    Pair& Create(ColliderProxy& x, ColliderProxy& y, b2Contact& contact, bool in_pre_solve);
    void Describe(Pair& pair, b2Contact& contact, bool in_pre_solve) const;
    void PreSolve(b2Contact& contact);
    void Track(b2Contact& contact);
    static bool Overlapping(const ColliderProxy& a, const ColliderProxy& b);
    void QueueStepEvents();
    void Queue(EventKind kind, const Key& key, const Pair& pair);
    void Dispatch(const Event& event);
    void Send(Collider2D& self, Collider2D& other, const Event& event, bool self_is_a);
    void CollectReceivers(const Collider2D& self);

    b2World& m_world;
    std::unique_ptr<Listener> m_listener;
    std::map<Key, Pair> m_pairs;
    std::deque<Event> m_queue;
    std::vector<Component*> m_receivers;
    uint64_t m_next_serial = 1;
    bool m_held = false;
    bool m_delivering = false;
};
