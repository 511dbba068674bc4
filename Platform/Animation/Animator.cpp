/*
 * Plays a controller's states on the objects below the animator's own. A late tick first takes at
 * most one triggered transition, then moves the time on, following timed exits into further
 * states; each stretch of time writes its pose before its events are fired. Enter is the one way
 * into a state: it resets the time and marks the pose as unwritten, and its generation count tells
 * a running event loop that the state has changed. Target objects are looked up when the component
 * is created, while event receivers are looked up at each firing.
 */
#include "Platform/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/LateUpdateSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Tintable.h"

namespace {
// A chain of exits through short states stops here for the frame and goes on in the next.
constexpr int MAX_EXITS_PER_TICK = 16;

// An empty path means the animator's own object.
GameObject* Resolve(GameObject& object, const std::string& path) {
    return path.empty() ? &object : object.Find(path);
}

bool IsTint(const AnimationTrack& track) {
    return track.property == AnimationProperty::Color || track.property == AnimationProperty::Alpha;
}

// The first component of object, in component order, that registered the operation; op is its
// overload that takes the event's argument, if it has one.
Component* OperationTarget(const GameObject& object, const AnimationEvent& event, const OperationInfo*& op) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        const ComponentTypeInfo* info =
            component->IsDestroyed() ? nullptr : ComponentRegistry::Find(*component);
        op = info ? info->FindOperation(event.operation, event.argument) : nullptr;
        // The name alone may find an operation whose argument does not match. The search still
        // ends at this component, so callers check Fits before they call it.
        if (!op && info)
            op = info->FindOperation(event.operation);
        if (op)
            return component;
    }
    return nullptr;
}

// Why event cannot be delivered on object, or "" when it can.
std::string EventProblem(const GameObject& object, const AnimationEvent& event) {
    const OperationInfo* op = nullptr;
    Component* target = OperationTarget(object, event, op);
    if (!target)
        return "no component of this object has the operation '" + event.operation + "'";
    if (!event.Fits(*op))
        return "'" + target->TypeName() + "." + event.operation + "' takes " +
               AnimationEvent::Describe(op->argument) + ", the event gives " +
               AnimationEvent::Describe(event.argument.kind);
    return "";
}

// Every path of the controller names an object below the animator's, tints have something to
// tint, and every event reaches an operation there.
void ValidateAnimator(const Animator& animator, ValidationErrors& errors) {
    if (animator.Speed() < 0.0f)
        errors.Add("m_speed", "must be 0 or more");
    const AnimatorController* controller = animator.Controller();
    if (!controller)
        return;
    GameObject& object = animator.gameObject();
    const std::string prefix = "controller '" + controller->Name() + "': ";
    // A set, so that a fault shared by several tracks or states is reported once.
    std::set<std::string> messages;
    for (const AnimatorState& state : controller->states) {
        for (const AnimationTrack& track : state.tracks) {
            const std::string& path = controller->paths[track.path_index];
            const GameObject* target = Resolve(object, path);
            if (!target)
                messages.insert(prefix + "no object '" + path + "' below this object");
            else if (IsTint(track) && !target->GetComponent<Tintable>())
                messages.insert(prefix + "'" + (path.empty() ? object.Name() : path) +
                                "' has no sprite, image or text to tint");
        }
        for (const AnimationEvent& event : state.events) {
            const std::string problem = EventProblem(object, event);
            if (!problem.empty())
                messages.insert(prefix + "state '" + state.name + "': " + problem);
        }
    }
    for (const std::string& message : messages)
        errors.Add("m_controller", message);
}

// Collects the events in the window from < time <= to. Consecutive ticks share an end point, so an
// event exactly on it fires in the earlier tick and not again in the later one.
void CollectDue(const AnimatorState& state, double from, double to, std::vector<const AnimationEvent*>& out) {
    if (!state.loop) {
        for (const AnimationEvent& event : state.events)
            if (event.time > from && event.time <= to)
                out.push_back(&event);
        return;
    }
    const double length = state.length;
    const long last_cycle = static_cast<long>(std::floor(to / length));
    // Tries each loop the window touches. With length 2, an event at 0.5 and a window from 1.8 to
    // 2.6, cycles 0 and 1 are tried and the event is due at 2.5. A from of -1 starts at cycle 0.
    for (long cycle = static_cast<long>(std::floor(std::max(from, 0.0) / length)); cycle <= last_cycle;
         ++cycle)
        for (const AnimationEvent& event : state.events) {
            const double at = static_cast<double>(cycle) * length + event.time;
            if (at > from && at <= to)
                out.push_back(&event);
        }
}
} // namespace

REGISTER_COMPONENT(Animator) {
    r.Field("m_controller", &Animator::m_controller)
        .Field("m_speed", &Animator::m_speed)
        .State("m_state", &Animator::m_state)
        .State("m_state_time", &Animator::m_state_time)
        .State("m_triggers", &Animator::m_triggers)
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("ResetTrigger", &Animator::ResetTrigger)
        .Validate(ValidateAnimator);
}

// A trigger is held at most once, and stays set until a transition uses it or ResetTrigger removes
// it; entering a state by a timed exit does not clear it.
void Animator::SetTrigger(std::string trigger) {
    if (KnowsTrigger(trigger) && std::find(m_triggers.begin(), m_triggers.end(), trigger) == m_triggers.end())
        m_triggers.push_back(std::move(trigger));
}

void Animator::ResetTrigger(std::string trigger) {
    if (KnowsTrigger(trigger))
        std::erase(m_triggers, trigger);
}

bool Animator::KnowsTrigger(const std::string& trigger) const {
    if (!m_controller) {
        Log::Warning("Animator: '" + gameObject().Path() + "' has no controller; trigger '" + trigger +
                     "' ignored");
        return false;
    }
    if (m_controller->FindTrigger(trigger) >= 0)
        return true;
    Log::Warning("Animator: controller '" + m_controller->Name() + "' has no trigger '" + trigger +
                 "' (object '" + gameObject().Path() + "')");
    return false;
}

void Animator::SetSpeed(float speed) {
    m_speed = std::max(0.0f, speed);
}

// Reserves room ahead of the ticks: m_due gets the size of the largest event list of any state. A
// tick that spans several loops may still need more.
void Animator::Prepare() {
    if (!m_controller)
        return;
    m_triggers.reserve(m_controller->triggers.size());
    m_targets.reserve(m_controller->paths.size());
    for (const AnimatorState& state : m_controller->states)
        m_due.reserve(state.events.size());
}

void Animator::OnCreate() {
    m_targets.clear();
    if (!m_controller)
        return;
    Prepare();
    // Paths that find nothing are stored too, so that m_targets keeps the same indexes as the
    // controller's paths.
    for (const std::string& path : m_controller->paths)
        m_targets.emplace_back(Resolve(gameObject(), path));
}

// Each enabling starts again from the default state, but triggers set earlier are kept. Without a
// controller the animator still joins the system, and LateTick returns at once.
void Animator::OnEnable() {
    if (m_controller)
        Enter(m_controller->default_state);
    LateUpdateSystem<Animator>::Join(this);
}

void Animator::OnDisable() {
    LateUpdateSystem<Animator>::Leave(this);
}

// Needs a controller and a state already entered; LateTick checks both before anything in the tick
// calls this.
const AnimatorState& Animator::State() const {
    return m_controller->states[m_state_index];
}

void Animator::Enter(int state) {
    m_state_index = state;
    m_state = State().name;
    m_time = 0.0;
    m_state_time = 0.0f;
    // Lets the next Advance include events at time 0.
    m_fresh = true;
    m_pose_dirty = true;
    // Counts entries rather than comparing states, so entering the same state again is noticed
    // too.
    ++m_generation;
}

void Animator::LateTick(float dt) {
    if (!m_controller || m_state_index < 0)
        return;
    // Comes before the time moves, so a trigger set earlier in the frame has its new state
    // advanced in this same tick.
    TakeTransition();
    const double seconds = static_cast<double>(dt) * m_speed;
    if (seconds > 0.0)
        Advance(seconds);
    // At speed 0 Advance is skipped, and a state just entered still gets its first pose here. An
    // event may have switched the animator off meanwhile, hence the check.
    if (m_pose_dirty && IsActiveAndEnabled())
        ApplyPose(m_time);
}

// Any-state transitions come first; one transition per frame, using up its trigger.
void Animator::TakeTransition() {
    if (m_triggers.empty())
        return;
    // Within a list the first transition whose trigger is set wins; other set triggers wait for
    // later ticks.
    for (const auto* list : {&m_controller->any_state_transitions, &State().transitions})
        for (const AnimatorTransition& transition : *list) {
            const auto set =
                std::find(m_triggers.begin(), m_triggers.end(), m_controller->triggers[transition.trigger]);
            if (set == m_triggers.end())
                continue;
            m_triggers.erase(set);
            Enter(transition.to);
            return;
        }
}

void Animator::Advance(double seconds) {
    // Events must lie after from, so -1 lets one at time 0 fire on entry.
    double from = m_fresh ? -1.0 : m_time;
    m_time += seconds;
    for (int exits = 0;; ++exits) {
        const AnimatorState& state = State();
        // With exit_time 0.5, a time of 0.4 and a step of 0.3, the state runs to 0.5 and the next
        // one starts with the remaining 0.2. At the cap the state takes all the remaining time
        // instead and its exit waits for the next tick, which also ends a ring of states with exit
        // time 0.
        const bool leaving = state.exit_to >= 0 && m_time >= state.exit_time && exits < MAX_EXITS_PER_TICK;
        const double until = leaving ? state.exit_time : m_time;
        m_fresh = false;
        m_state_time = static_cast<float>(until);
        ApplyPose(until);
        // The pose is written first, so the operations called find the objects where the clip has
        // them at that time. A false result drops the exit as well, because the state is no longer
        // this loop's to leave.
        if (!FireEvents(from, until) || !leaving)
            return;
        // The time past the exit carries into the next state.
        const double overflow = m_time - state.exit_time;
        Enter(state.exit_to);
        m_time = overflow;
        from = -1.0;
    }
}

bool Animator::FireEvents(double from, double to) {
    const AnimatorState& state = State();
    if (state.events.empty())
        return true;
    m_due.clear();
    CollectDue(state, from, to, m_due);
    const unsigned generation = m_generation;
    for (const AnimationEvent* event : m_due) {
        Fire(*event);
        // An operation may disable the animator, or disable and enable it again, which enters the
        // default state. The other events collected belong to the old run and are dropped.
        if (m_generation != generation || !IsActiveAndEnabled())
            return false;
    }
    return true;
}

void Animator::Fire(const AnimationEvent& event) {
    const OperationInfo* op = nullptr;
    Component* target = OperationTarget(gameObject(), event, op);
    if (target && event.Fits(*op)) {
        op->call(*target, event.argument);
        return;
    }
    // Keyed by the event's address, so an event that fails on each loop is logged once by this
    // animator.
    if (WarnOnce(&event))
        Log::Warning("Animator: '" + gameObject().Path() + "', controller '" + m_controller->Name() +
                     "': " + EventProblem(gameObject(), event));
}

void Animator::ApplyPose(double seconds) {
    const AnimatorState& state = State();
    const float clip_time = state.ClipTime(seconds);
    // A clip held at its end stops writing, so game code may take its objects over.
    if (!m_pose_dirty && clip_time == m_posed_clip_time)
        return;
    m_pose_dirty = false;
    m_posed_clip_time = clip_time;
    for (const AnimationTrack& track : state.tracks)
        ApplyTrack(track, clip_time);
}

void Animator::ApplyTrack(const AnimationTrack& track, float clip_time) {
    // The target may have gone since OnCreate looked it up. Tracks with the same path share one
    // warning, keyed by the path's address.
    GameObject* target = static_cast<size_t>(track.path_index) < m_targets.size()
                             ? m_targets[track.path_index].Get()
                             : nullptr;
    if (!target) {
        const std::string& path = m_controller->paths[track.path_index];
        if (WarnOnce(&path))
            Log::Warning("Animator: '" + gameObject().Path() + "', controller '" + m_controller->Name() +
                         "': no object '" + path + "' to animate");
        return;
    }
    const std::array<float, 4> v = track.Evaluate(clip_time);
    switch (track.property) {
    case AnimationProperty::Position: {
        const Vector3 p = target->LocalPosition();
        target->SetLocalPosition({v[0], v[1], p.z});
        break;
    }
    case AnimationProperty::Rotation: {
        // The angles about x and y are read back and kept; the track sets z alone.
        Vector3 euler = target->LocalRotation().EulerAngles();
        euler.z = v[0];
        target->SetLocalRotation(Rotation::Euler(euler));
        break;
    }
    case AnimationProperty::Scale: {
        const Vector3 s = target->LocalScale();
        target->SetLocalScale({v[0], v[1], s.z});
        break;
    }
    case AnimationProperty::Active:
        // A linear track from 0 to 1 switches the object on just past halfway.
        target->SetActive(v[0] > 0.5f);
        break;
    case AnimationProperty::Color:
    case AnimationProperty::Alpha:
        ApplyTint(*target, track, v);
        break;
    }
}

void Animator::ApplyTint(GameObject& target, const AnimationTrack& track, const std::array<float, 4>& v) {
    Tintable* tint = target.GetComponent<Tintable>();
    if (!tint) {
        if (WarnOnce(&track))
            Log::Warning("Animator: '" + target.Path() + "' has no sprite, image or text to tint");
        return;
    }
    Color color = tint->GetColor();
    // A colour track sets alpha too, so when a state has both kinds for one object, the later
    // track decides the alpha.
    if (track.property == AnimationProperty::Color)
        color = {v[0], v[1], v[2], v[3]};
    else
        color.a = v[0];
    tint->SetColor(color);
}

// Keys are compared as addresses and not read through, so events, paths and tracks can share one
// list.
bool Animator::WarnOnce(const void* key) {
    if (std::find(m_warned.begin(), m_warned.end(), key) != m_warned.end())
        return false;
    m_warned.push_back(key);
    return true;
}
