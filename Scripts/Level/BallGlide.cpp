/*
 * Interpolates the ball from the pose it had when the sequence began, one placement per frame,
 * until the progress reaches 1. LevelEnder stops the ball through StopBall before it starts the
 * glide.
 */
#include "Scripts/Level/BallGlide.h"

#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Core/Rotation.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Player/PlayerMovementController.h"

namespace {
// The glide's progress per second.
constexpr float GLIDE_SPEED = 3.0f;
} // namespace

Sequence GlideBall(Ref<PlayerMovementController> ball, Ref<GameObject> target, bool stop_each_step) {
    float t = 0.0f;
    GameObject& moved = ball->gameObject();
    const Vector2 start_position = moved.Position().XY();
    const Rotation start_rotation = moved.GetRotation();
    while (t < 1.0f) {
        // The target is read again for each placement, so a moving one is followed, while the
        // start stays fixed.
        moved.SetPosition(Vector3(Vector2::Lerp(start_position, target->Position().XY(), t)));
        moved.SetRotation(Rotation::Nlerp(start_rotation, Rotation::Identity(), t));
        if (stop_each_step)
            StopBall(*ball);
        // At 0.1 s a frame, t runs 0, 0.3, 0.6, 0.9 and leaves the loop at 1.2: the last placement
        // is 90% of the way.
        t += GLIDE_SPEED * Time::DeltaTime();
        co_await EndOfFrame();
    }
}

PlayerMovementController* BallToGlide(const GameObject& player, const char* owner) {
    PlayerMovementController* ball = player.GetComponent<PlayerMovementController>();
    if (!ball)
        Log::Error(std::string(owner) + ": the \"Player\" object '" + player.Path() +
                   "' has no PlayerMovementController to move; it is ignored");
    return ball;
}

void StopBall(PlayerMovementController& ball) {
    Rigidbody2D* body = ball.Rigidbody();
    body->SetVelocity(Vector2());
    body->SetAngularVelocity(0.0f);
}
