#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Layer names and the collision matrix, read from content (Content/layers.json).
struct LayerMask {
    uint32_t bits = 0xFFFFFFFFu;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int GROUND = 8;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Whether colliders on the two layers meet (symmetric; all pairs by default).
    static bool Collide(int a, int b);
    static void SetCollide(int a, int b, bool collide);
    static void Reset();
};
