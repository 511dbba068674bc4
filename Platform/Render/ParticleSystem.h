#pragma once
#include <vector>

#include "Platform/Core/Color.h"
#include "Platform/Core/Component.h"
#include "Platform/Render/Particle.h"
#include "Platform/Render/ParticleTrail.h"

// Where particles are born and which way they go.
enum class ParticleShape {
    Point,  // at the emitter, within the cone around the direction
    Circle, // anywhere within the radius, flying outward from the centre
};

// The space particles move in once born.
enum class ParticleSpace {
    World, // they stay where they were emitted while the emitter moves on
    Local, // they move along with the emitter
};

// Emits and simulates particles; the renderer draws Particles() and TrailPoints(). A cycle
// of m_duration seconds starts with a burst and emits m_rate particles per second; a looping
// system repeats cycles until stopped. It plays when its object becomes active (so
// deactivating and reactivating the object replays the effect), loses its particles when the
// object is deactivated, and advances in scaled time after the animators and IK. Emission
// draws from Random, so a seeded run repeats.
class ParticleSystem : public Component {
    DECLARE_COMPONENT(ParticleSystem);

public:
    // Runs after the animators and the IK chains.
    static constexpr int SYSTEM_PRIORITY = 400;

    // Starts a cycle with its burst; a system that is playing goes on as it is. Does nothing
    // on an inactive object.
    void Play();
    // Ends emission; live particles live out their lifetimes.
    void Stop();
    // From Play() until Stop(), or until a one-shot's cycle is over and its last particle died.
    bool IsPlaying() const { return m_playing; }
    // Seconds each trail point lasts, 0 or more; older points go at the next update.
    void SetTrailLifetime(float seconds);
    float TrailLifetime() const { return m_trail_lifetime; }

    // For the renderer.
    const std::vector<Particle>& Particles() const { return m_particles; }
    bool TrailEnabled() const { return m_trail_enabled; }
    // World units.
    float TrailWidth() const { return m_trail_width; }
    const std::vector<TrailPoint>& TrailPoints() const { return m_trail.Points(); }

    // Advances by dt seconds of scaled time; the particle system's LateUpdate calls it.
    void LateTick(float dt);

    void Prepare() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reserve();
    void Emit(int count);
    void EmitOverTime(float dt);
    void Simulate(float dt);
    void Refresh();
    Vector3 Gravity() const;

    bool m_play_on_enable = true;
    bool m_looping = false;
    float m_duration = 1.0f;   // seconds of a cycle
    int m_burst_count = 10;    // at the start of each cycle
    float m_rate = 0.0f;       // particles per second during a cycle
    int m_max_particles = 100; // alive at once
    float m_lifetime = 1.0f;   // seconds
    float m_start_speed_min = 1.0f;
    float m_start_speed_max = 2.0f;
    ParticleShape m_shape = ParticleShape::Point;
    float m_radius = 0.5f;      // of the circle shape
    float m_direction = 90.0f;  // degrees in the emitter's frame; 90 is its up
    float m_cone_angle = 30.0f; // degrees either side of the direction (point shape)
    float m_start_size = 0.2f;
    float m_end_size = 0.0f;
    Color m_start_color = Color::White();
    Color m_end_color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float m_gravity = 0.0f; // world units per second squared, toward world down
    ParticleSpace m_simulation_space = ParticleSpace::World;
    bool m_trail_enabled = false;
    float m_trail_lifetime = 1.0f;
    float m_trail_width = 0.1f;
    Color m_trail_color = Color::White();

    // State, shown in dumps.
    bool m_playing = false;
    bool m_emitting = false;
    float m_time = 0.0f; // seconds into the current cycle

    float m_emit_debt = 0.0f; // fraction of a particle owed by the rate
    std::vector<Particle> m_particles;
    ParticleTrail m_trail;
};
