#include "LevelTrial.h"

#include "Apps/Tools/GameModules.h"
#include "GuidePath.h"
#include "Platform/App/GameSession.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Log.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Level/LevelEnder.h"
#include "Scripts/Player/PlayerHealth.h"

namespace {
// At rest: input is on and the ball has moved less than REST_STEP a frame for REST_FRAMES frames.
constexpr float REST_STEP = 0.004f;
constexpr int REST_FRAMES = 12;
// A kick's flight, a death and its respawn fit in this many frames; past them the ball is left be.
constexpr long LONGEST_WAIT = 600;
// The leg reaches out for a few frames after the release before the ball moves.
constexpr long KICK_FRAMES = 20;
constexpr long PATH_EVERY = 4;
} // namespace

TrialResult LevelTrial::Run(const std::vector<Kick>& kicks) const {
    return Play(kicks, LONGEST_WAIT, true);
}

TrialResult LevelTrial::RunFor(const std::vector<Kick>& kicks, long frames) const {
    return Play(kicks, frames, false);
}

TrialResult LevelTrial::Play(const std::vector<Kick>& kicks, long frames, bool until_rest) const {
    TrialResult result;
    GameSession session(m_options, GameModules());
    std::string error;
    if (!session.SetScript(Kicks::ToScript(kicks, ""), error) || !session.Start())
        return result;
    World& world = session.world();
    GameObject* ball = world.FindByPath("Player/Ball");
    if (!ball)
        return result;
    result.started = true;
    long frame = 0;
    Subscription died;
    if (auto* health = ball->GetComponent<PlayerHealth>())
        died = health->on_damage_received_event.Add([&] {
            ++result.deaths;
            result.death_frames.push_back(frame);
        });
    std::vector<LevelEnder*> statues;
    world.FindObjectsByType(statues);
    std::vector<Subscription> ended;
    for (LevelEnder* statue : statues)
        ended.push_back(statue->on_level_ended.Add([&] { result.ended = true; }));
    // Level 13 ends in its eclipse, without a statue; the next scene's objects are not this one's.
    bool left_level = false;
    Subscription left = world.sceneLoaded.Add([&](int) { result.ended = left_level = true; });
    const GuidePath guide = GuidePath::Of(world);

    const long last_release = kicks.empty() ? 0 : kicks.back().ReleaseFrame();
    int still = 0;
    Vector2 previous = ball->Position().XY();
    for (; frame <= last_release + frames; ++frame) {
        session.Step();
        if (left_level)
            break;
        const Vector2 now = ball->Position().XY();
        if (frame % PATH_EVERY == 0)
            result.path.push_back(now);
        still = Vector2::Distance(now, previous) < REST_STEP && TouchMovableJoystick::IsInputEnabled()
                    ? still + 1
                    : 0;
        previous = now;
        result.rest_frame = frame;
        if (result.ended)
            break;
        if (until_rest && frame > last_release + KICK_FRAMES && still >= REST_FRAMES)
            break;
    }
    result.ball = previous;
    result.guide = guide.Points();
    result.guide_length = guide.Length();
    result.progress = result.ended ? guide.Length() : guide.ProgressAt(result.ball);
    return result;
}
