/*
 * Holds the layer names and a matrix with one 32-bit row per layer, in a single table built on
 * first use. Layer numbers are masked to 0..31, so 33 addresses layer 1.
 */
#include "Platform/Core/Layers.h"

namespace {
struct Table {
    std::array<std::string, Layers::COUNT> names;
    std::array<uint32_t, Layers::COUNT> matrix;
    Table() {
        names[0] = "Default";
        names[8] = "Ground";
        matrix.fill(0xFFFFFFFFu);
    }
};
Table& Get() {
    static Table table;
    return table;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < COUNT; ++i)
        if (!Get().names[i].empty() && Get().names[i] == name)
            return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    return Get().names[layer & 31];
}
void Layers::SetName(int layer, std::string name) {
    Get().names[layer & 31] = std::move(name);
}

bool Layers::Collide(int a, int b) {
    return (Get().matrix[a & 31] >> (b & 31)) & 1u;
}

void Layers::SetCollide(int a, int b, bool collide) {
    // SetCollide writes both rows to keep the matrix symmetric, because Collide reads only row a.
    auto set = [](uint32_t& row, int bit, bool on) { row = on ? row | (1u << bit) : row & ~(1u << bit); };
    set(Get().matrix[a & 31], b & 31, collide);
    set(Get().matrix[b & 31], a & 31, collide);
}

void Layers::Reset() {
    Get() = Table();
}
