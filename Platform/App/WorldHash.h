#pragma once
#include <cstdint>

class World;

// A hash of every live object's transform and active flags and every body's velocities, in tree
// order: equal hashes of two runs' frames mean they moved the same to the bit.
uint64_t HashOfWorld(const World& world);
