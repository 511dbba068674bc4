/*
 * The sequence starts the trail, follows the ball and sends the trail home; a ball lost on the way
 * stops the following, not the clean-up.
 */
#include "Scripts/Obstacles/FollowParticles.h"

#include "Platform/Core/Time.h"

namespace {
constexpr float FOLLOW_DURATION = 2.0f;

// A ball that is gone leaves the trail where it last was.
void PlaceOnBall(GameObject& particles, const Ref<GameObject>& ball) {
    if (ball)
        particles.SetPosition(ball->Position());
}
} // namespace

Sequence FollowParticles(Ref<GameObject> particles, Ref<GameObject> ball, Ref<GameObject> home) {
    // Switching off first matters when an earlier run still has the trail on, as switching on
    // alone would then change nothing.
    particles->SetActive(false);
    particles->SetActive(true);
    float t = 0.0f;
    PlaceOnBall(*particles, ball);
    co_await EndOfFrame();
    while (true) {
        t += Time::DeltaTime();
        if (t >= FOLLOW_DURATION)
            break;
        PlaceOnBall(*particles, ball);
        co_await EndOfFrame();
    }
    particles->SetActive(false);
    particles->SetPosition(home->Position());
}
