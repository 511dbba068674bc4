/*
 * Plays a solution once and finds the moment of play furthest in time from the last anchor, a
 * frame at which the ball stood where a reset would put it. Measure moves the anchor as play goes
 * on and compares each frame with input enabled against the worst so far. The result counts only
 * if the level ends by last_frame.
 */
#include "CheckpointCost.h"

#include <vector>

#include "Apps/Tools/GameModules.h"
#include "Platform/App/GameSession.h"
#include "Platform/Core/Event.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Level/LevelEnder.h"
#include "Scripts/Level/LevelManager.h"

namespace {
// A ball this near the respawn point when input comes back was put there by a reset.
constexpr float AT_RESPAWN = 1.0f;
} // namespace

std::optional<CheckpointCost::Worst> CheckpointCost::Measure(long last_frame) const {
    GameSession session(m_options, GameModules());
    if (!session.Start())
        return std::nullopt;
    World& world = session.world();
    const GameObject* ball = world.FindByPath("Player/Ball");
    const auto* manager = world.FindFirstObjectByType<LevelManager>();
    if (!ball || !manager)
        return std::nullopt;
    bool ended = false;
    std::vector<LevelEnder*> statues;
    world.FindObjectsByType(statues);
    std::vector<Subscription> listeners;
    for (LevelEnder* statue : statues)
        listeners.push_back(statue->on_level_ended.Add([&] { ended = true; }));
    // Level 13 ends in its eclipse, without a statue: the next scene's load ends it.
    Subscription left = world.sceneLoaded.Add([&](int) { ended = true; });

    Worst worst;
    long anchor = -1;
    bool input_before = false;
    Vector3 respawn_before = manager->RespawnPosition();
    for (long frame = 0; frame <= last_frame && !ended; ++frame) {
        session.Step();
        // The step that ended the level may have loaded the next scene, so ball and manager are
        // not read after it.
        if (ended)
            break;
        const bool input = TouchMovableJoystick::IsInputEnabled();
        const Vector3 respawn = manager->RespawnPosition();
        const Vector2 now = ball->Position().XY();
        // Only the frame where input turns from off to on counts; rolling past the respawn point
        // later does not move the anchor.
        const bool handed_back = input && !input_before && Vector2::Distance(now, respawn.XY()) <= AT_RESPAWN;
        if (handed_back || Vector3::Distance(respawn, respawn_before) > 0.0f)
            anchor = frame;
        input_before = input;
        respawn_before = respawn;
        const float seconds = static_cast<float>(frame - anchor) * m_options.dt;
        // Until a first anchor is set, seconds is counted from -1 and means nothing, hence the
        // test. With the anchor at 120 and a frame length of 1/60, frame 420 gives 5 seconds.
        if (input && anchor >= 0 && seconds > worst.seconds)
            worst = {frame, anchor, seconds, now};
    }
    if (!ended)
        return std::nullopt;
    return worst;
}
