#pragma once
#include <optional>

#include "Platform/Core/Color.h"
#include "Platform/Core/Vector.h"

// Where a level's ball is out of the world, for good: beside or below its ground by more than a
// margin, where nothing is left to land on. Above the ground a ball falls back, so there is no top.
namespace LevelBound {
// How far past the ground's box the ball may go: more than any kick takes it.
inline constexpr float MARGIN = 10.0f;

// The box round every solid collider on the ground layer in the loaded scenes, inactive ones too
// (level sections switch ground on later); none in a scene without ground.
std::optional<Rect> OfGround();
// Whether position lies left, right or below ground by more than MARGIN.
bool IsOutside(const Rect& ground, Vector3 position);
} // namespace LevelBound
