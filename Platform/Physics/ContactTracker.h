#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Vector.h"

class b2Contact;
class b2World;
class Collider2D;
class ColliderProxy;
class GameObject;
struct ContactLink;

// The tracker's state of one collider pair. Each collider's proxy lists its pairs, so a contact
// finds its pair by scanning the shorter of two short lists instead of a lookup in a tree.
struct ContactPair {
    std::pair<uint64_t, uint64_t> key; // instance ids, lower first; the delivery order
    ColliderProxy* a = nullptr;        // the collider with the lower instance id; null once ended
    ColliderProxy* b = nullptr;
    uint64_t serial = 0;   // 0 once ended; events of an earlier pair in the same slot carry another
    bool trigger = false;  // trigger notifications; otherwise collision enter only
    bool reported = false; // its enter was delivered
    bool touching = false;
    bool tracked = false; // Box2D has a contact for it this step
    bool response_enabled = true;
    uint64_t unheard_at = 0; // ContactTracker's audience clock when no one heard its stays
    Vector2 point;
    Vector2 normal;            // from a toward b
    Vector2 relative_velocity; // b's minus a's
    Vector2 velocity_a;        // a's body's linear velocity as the pair began
    Vector2 velocity_b;
};

// Keeps the overlap state of every collider pair and turns it into notifications. After each
// step a pair touches when its shapes overlap: solid pairs Box2D has contacts for touch as the
// step's manifolds say, sensors are tested at the new poses, and pairs Box2D stopped tracking (a
// body type change, two bodies that are not dynamic) are tested with b2TestOverlap, so a type
// change ends no overlap and starts none twice. A solid pair Box2D solved during the step touches
// too, though a bounce parted it by the end. Storage is reused from step to step: a steady pile
// of contacts allocates nothing.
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
    // Room for count colliders' pair lists, so colliders switching on take one without allocating.
    void PreparePairLists(size_t count);
    // An empty pair list for a collider switching on: the storage of one that left, if any.
    std::vector<ContactLink> PairList();
    // Ends every pair of collider, queuing exits for the reported trigger pairs (Deliver sends
    // them), and keeps its pair list's storage for the next collider.
    void Leave(ColliderProxy& collider);
    // Sends the queued notifications, unless they are held or already being sent (then the running
    // delivery sends them, after what it has).
    void Deliver();
    void SetHeld(bool held) { m_held = held; }

private:
    class Listener;
    // Stays: every stay of the step, from m_stays, in one event.
    enum class EventKind { Enter, Stay, Exit, Stays };
    using Pair = ContactPair;

    // Enters name their pair, which is checked again when they go out; exits name the colliders,
    // whose pair has ended; the step's stays go out together, from m_stays.
    struct Event {
        EventKind kind = EventKind::Enter;
        Pair* pair = nullptr;
        uint64_t serial = 0;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    // Box2D's contacts carry no data of ours: a contact's pair as last found, by the contact's
    // address. The slot may hold another contact, or a pair that has ended (and been made anew
    // for other colliders) since: the pair's colliders tell.
    struct Seen {
        const b2Contact* contact = nullptr;
        Pair* pair = nullptr;
    };

    // The pair of x and y, from the shorter of their lists.
    static Pair* Find(ColliderProxy& x, ColliderProxy& y);
    // The same for contact between x and y, from m_seen when it holds it.
    Pair* FindFor(const b2Contact& contact, ColliderProxy& x, ColliderProxy& y);
    Pair& Create(ColliderProxy& x, ColliderProxy& y, b2Contact& contact, bool in_pre_solve);
    void AddSlots();
    std::vector<ContactLink> NewPairList();
    void End(Pair& pair);
    void Compact();
    void Describe(Pair& pair, b2Contact& contact, bool in_pre_solve) const;
    void PreSolve(b2Contact& contact);
    void Track(b2Contact& contact);
    static bool Overlapping(const ColliderProxy& a, const ColliderProxy& b);
    void QueueStepEvents();
    void Queue(EventKind kind, Pair& pair);
    void Dispatch(const Event& event);
    // An enter, or a heard stay, of a pair that still holds.
    void Tell(EventKind kind, Pair& pair);
    // The objects whose components hear a collider's contacts.
    struct Audience {
        const GameObject* own = nullptr;
        const GameObject* body = nullptr; // the body's object, when the collider sits under it
    };
    static Audience AudienceOf(const Collider2D& collider);
    // No component hearing collider has a stay hook of its own.
    static bool Unheard(const ColliderProxy& collider);
    // Moves on with whatever changes which components hear a collider: a component joining an
    // object, an object changing parent, a collider changing body.
    static uint64_t AudienceClock();
    // Neither side of pair hears stays (as noted while the audience clock stands at now): they go
    // unsent.
    static bool StaysUnheard(Pair& pair, uint64_t now);
    // To the components of self's object (and of its body's object): a trigger's notification
    // without pair, a collision's with the pair as it began.
    void Send(Collider2D& self, Collider2D& other, EventKind kind, const Pair* pair, bool self_is_a);

    b2World& m_world;
    std::unique_ptr<Listener> m_listener;
    // Every pair, live or ended, in blocks whose addresses never move; the lists below have room
    // for every slot, so only a new block allocates.
    std::vector<std::unique_ptr<Pair[]>> m_blocks;
    std::vector<Pair*> m_free;    // slots not in m_order
    std::vector<Pair*> m_order;   // by key; may hold ended pairs until the next step
    size_t m_sorted = 0;          // m_order's sorted prefix: pairs made since are behind it
    std::vector<Pair*> m_scratch; // m_order while it is merged
    std::vector<Pair*> m_ending;  // a collider's pairs while they end
    std::vector<Pair*> m_stays;   // the step's stays, delivered after its enters
    uint64_t m_flips_seen = 0;    // ColliderProxy::TriggerFlips() at the last step
    std::vector<Event> m_queue;   // delivered from m_next on
    std::vector<Seen> m_seen;     // a power of two of slots
    size_t m_next = 0;
    std::vector<std::vector<ContactLink>> m_spare_lists; // with room for every list made
    size_t m_lists_made = 0;
    uint64_t m_next_serial = 1;
    bool m_held = false;
    bool m_delivering = false;
};
