#pragma once
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Sequence.h"

class PlayerMovementController;

// The draw of the ball to a spot, shared by the statue, the boss area and the eclipse: from where
// it is, toward the target's x and y with z = 0, untwisting it, at a third of the way per 1/9
// second of scaled time (about a third of a second in all). With stop_each_step the ball is
// stopped after every placement.
// NOTE: the glide ends as soon as its fraction reaches 1, with no placement at 1, so the ball
// rests just short of the target.
Sequence GlideBall(Ref<PlayerMovementController> ball, Ref<GameObject> target, bool stop_each_step = false);

// The PlayerMovementController of player, which entered owner's trigger as "Player"; without one
// it cannot be moved: an error naming both, and nullptr.
PlayerMovementController* BallToGlide(const GameObject& player, const char* owner);

// Sets the ball's linear velocity to zero and its angular velocity to 0; the body type stays.
void StopBall(PlayerMovementController& ball);
