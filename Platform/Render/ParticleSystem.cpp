/*
 * Simulates an emitter's particles in two layers: Emit and Simulate write age, velocity and
 * simulated position, and Refresh derives from them the world position, size and colour that get
 * drawn. LateTick fixes the order: old particles age and move, new ones are emitted, the playing
 * flag is settled, the trail is updated, then everything is refreshed, so a newborn is shown at
 * age 0. In a one-shot m_emitting ends with the cycle, while m_playing lasts until no particle is
 * left.
 */
#include "Platform/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/LateUpdateSystem.h"
#include "Platform/Core/Random.h"

namespace {
// Shorter cycles would loop thousands of times per frame.
constexpr float MIN_DURATION = 0.01f;

// Nothing reads the constant; initialising it is what registers the names, before any component
// data can use them.
[[maybe_unused]] const bool s_shapes = ComponentRegistry::AddEnum<ParticleShape>(
    "ParticleShape", {{"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle}});
[[maybe_unused]] const bool s_spaces = ComponentRegistry::AddEnum<ParticleSpace>(
    "ParticleSpace", {{"World", ParticleSpace::World}, {"Local", ParticleSpace::Local}});
} // namespace

REGISTER_COMPONENT(ParticleSystem) {
    using P = ParticleSystem;
    r.Field("m_play_on_enable", &P::m_play_on_enable)
        .Field("m_looping", &P::m_looping)
        .Field("m_duration", &P::m_duration)
        .Field("m_burst_count", &P::m_burst_count)
        .Field("m_rate", &P::m_rate)
        .Field("m_max_particles", &P::m_max_particles)
        .Field("m_lifetime", &P::m_lifetime)
        .Field("m_start_speed_min", &P::m_start_speed_min)
        .Field("m_start_speed_max", &P::m_start_speed_max)
        .Field("m_shape", &P::m_shape)
        .Field("m_radius", &P::m_radius)
        .Field("m_direction", &P::m_direction)
        .Field("m_cone_angle", &P::m_cone_angle)
        .Field("m_start_size", &P::m_start_size)
        .Field("m_end_size", &P::m_end_size)
        .Field("m_start_color", &P::m_start_color)
        .Field("m_end_color", &P::m_end_color)
        .Field("m_gravity", &P::m_gravity)
        .Field("m_simulation_space", &P::m_simulation_space)
        .Field("m_trail_enabled", &P::m_trail_enabled)
        .Field("m_trail_lifetime", &P::m_trail_lifetime)
        .Field("m_trail_width", &P::m_trail_width)
        .Field("m_trail_color", &P::m_trail_color)
        .State("m_playing", &P::m_playing)
        .State("m_emitting", &P::m_emitting)
        .State("m_time", &P::m_time)
        .Operation("Play", &P::Play)
        .Operation("Stop", &P::Stop)
        .Operation("SetTrailLifetime", &P::SetTrailLifetime)
        .Validate([](const P& p, ValidationErrors& errors) {
            // A failed check adds its error and lets the rest run, so one pass reports every bad
            // field.
            auto require = [&errors](bool ok, const char* field, const char* message) {
                if (!ok)
                    errors.Add(field, message);
            };
            require(p.m_duration >= MIN_DURATION, "m_duration", "must be at least 0.01 seconds");
            require(p.m_burst_count >= 0, "m_burst_count", "must be 0 or more");
            require(p.m_rate >= 0.0f, "m_rate", "must be 0 or more");
            require(p.m_max_particles > 0, "m_max_particles", "must be above 0");
            // Refresh divides age by the lifetime, so zero must not get in.
            require(p.m_lifetime > 0.0f, "m_lifetime", "must be above 0 seconds");
            // Only the order is checked: negative speeds are allowed and send particles against
            // their direction.
            require(p.m_start_speed_min <= p.m_start_speed_max, "m_start_speed_min",
                    "must not exceed m_start_speed_max");
            require(p.m_radius >= 0.0f, "m_radius", "must be 0 or more");
            require(p.m_cone_angle >= 0.0f && p.m_cone_angle <= 180.0f, "m_cone_angle",
                    "must lie in 0..180 degrees");
            require(p.m_start_size >= 0.0f, "m_start_size", "must be 0 or more");
            require(p.m_end_size >= 0.0f, "m_end_size", "must be 0 or more");
            require(p.m_trail_lifetime >= 0.0f, "m_trail_lifetime", "must be 0 or more");
            require(p.m_trail_width >= 0.0f, "m_trail_width", "must be 0 or more");
        });
}

void ParticleSystem::Prepare() {
    Reserve();
}

// All the particles it may hold at once and its whole trail, so that emitting never grows them. A
// copy made by Instantiate has no Prepare: it makes its room when first switched on.
void ParticleSystem::Reserve() {
    m_particles.reserve(static_cast<size_t>(std::max(m_max_particles, 0)));
    if (m_trail_enabled)
        m_trail.Reserve(m_trail_lifetime);
}

void ParticleSystem::OnEnable() {
    Reserve();
    LateUpdateSystem<ParticleSystem>::Join(this);
    if (m_play_on_enable)
        Play();
}

void ParticleSystem::OnDisable() {
    LateUpdateSystem<ParticleSystem>::Leave(this);
    m_particles.clear();
    m_trail.Clear();
    // Play returns early while m_playing is set, so the flag must be cleared here for the effect
    // to replay on the next OnEnable.
    m_playing = false;
    m_emitting = false;
}

void ParticleSystem::Play() {
    // The flag is tested, not the particles: after Stop a new cycle can start while old particles
    // still live, and these count toward the cap.
    if (m_playing || !IsActiveAndEnabled())
        return;
    m_playing = true;
    m_emitting = true;
    m_time = 0.0f;
    m_emit_debt = 0.0f;
    Emit(m_burst_count);
    // Gives the burst its position, size and colour now, without waiting for the next LateTick.
    Refresh();
}

void ParticleSystem::Stop() {
    m_playing = false;
    m_emitting = false;
}

void ParticleSystem::SetTrailLifetime(float seconds) {
    m_trail_lifetime = std::max(0.0f, seconds);
    // Only a longer trail than the room made for it allocates.
    if (m_trail_enabled)
        m_trail.Reserve(m_trail_lifetime);
}

void ParticleSystem::LateTick(float dt) {
    if (dt <= 0.0f)
        return;
    Simulate(dt);
    if (m_emitting)
        EmitOverTime(dt);
    // Runs after EmitOverTime, so particles born in a one-shot's last step keep it playing.
    if (m_playing && !m_emitting && m_particles.empty())
        m_playing = false;
    if (m_trail_enabled)
        m_trail.Update(dt, m_trail_lifetime, m_trail_color, gameObject().Position(), m_emitting);
    Refresh();
}

// Splits dt at cycle ends. With a looping 1 s cycle, rate 10, m_time 0.75 and dt 0.5, the first
// pass takes 0.25 s and owes 2.5: 2 are emitted and 0.5 is kept. The burst follows, then the other
// 0.25 s brings the debt to 3, emits 3 and leaves m_time at 0.25.
void ParticleSystem::EmitOverTime(float dt) {
    float remaining = dt;
    while (remaining > 0.0f) {
        const float left = m_duration - m_time;
        // A step that lands exactly on the end counts as ending the cycle, so the next burst comes
        // in this frame.
        const bool cycle_ends = remaining >= left;
        const float step = cycle_ends ? left : remaining;
        m_emit_debt += m_rate * step;
        const float whole = std::floor(m_emit_debt);
        m_emit_debt -= whole;
        Emit(static_cast<int>(whole));
        if (!cycle_ends) {
            m_time += step;
            return;
        }
        remaining -= left;
        if (!m_looping) {
            m_time = m_duration;
            m_emitting = false;
            return;
        }
        m_time = 0.0f;
        Emit(m_burst_count);
    }
}

void ParticleSystem::Emit(int count) {
    // Births over the cap are dropped, not owed: with 95 of 100 alive, a burst of 10 adds 5.
    count = std::min(count, m_max_particles - static_cast<int>(m_particles.size()));
    if (count <= 0)
        return;
    const GameObject& emitter = gameObject();
    const Rotation rotation = emitter.GetRotation();
    for (int i = 0; i < count; ++i) {
        Vector2 direction;
        Vector2 offset;
        if (m_shape == ParticleShape::Circle) {
            const float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
            direction = {std::cos(angle), std::sin(angle)};
            // The square root spreads births evenly over the disc's area.
            offset = direction * (m_radius * std::sqrt(Random::Value()));
        } else {
            // Direction 90 with a cone angle of 30 gives 60 to 120 degrees, a spread of twice the
            // cone angle.
            const float angle = (m_direction + Random::Range(-m_cone_angle, m_cone_angle)) * Mathf::DEG2RAD;
            direction = {std::cos(angle), std::sin(angle)};
        }
        Particle particle;
        particle.lifetime = m_lifetime;
        const Vector3 velocity = Vector3(direction) * Random::Range(m_start_speed_min, m_start_speed_max);
        // World particles take the emitter's transform once, at birth. Local ones stay in its
        // frame, and Refresh transforms them each time.
        if (m_simulation_space == ParticleSpace::World) {
            particle.simulated = emitter.TransformPoint(Vector3(offset));
            particle.velocity = rotation * velocity;
        } else {
            particle.simulated = Vector3(offset);
            particle.velocity = velocity;
        }
        m_particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : m_particles)
        p.age += dt;
    // Dropping the expired before moving the rest also keeps age / lifetime below 1 in Refresh.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    const Vector3 gravity = Gravity() * dt;
    for (Particle& p : m_particles) {
        // Velocity changes first, so the move below already uses this step's gravity.
        p.velocity += gravity;
        p.simulated += p.velocity * dt;
    }
}

// Local velocities get turned by the emitter when drawn, so world down is turned back first. For
// an emitter rotated 90 degrees counterclockwise, gravity g becomes (-g, 0) locally, which shows
// as (0, -g) in the world.
Vector3 ParticleSystem::Gravity() const {
    const Vector3 down(0.0f, -m_gravity, 0.0f);
    return m_simulation_space == ParticleSpace::World ? down : gameObject().GetRotation().Inverse() * down;
}

void ParticleSystem::Refresh() {
    const GameObject& emitter = gameObject();
    for (Particle& p : m_particles) {
        // Uses the lifetime stored at birth, so changing m_lifetime leaves live particles alone.
        const float life = p.age / p.lifetime;
        p.size = Mathf::Lerp(m_start_size, m_end_size, life);
        p.color = Color::Lerp(m_start_color, m_end_color, life);
        p.position =
            m_simulation_space == ParticleSpace::World ? p.simulated : emitter.TransformPoint(p.simulated);
    }
}
