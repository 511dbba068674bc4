#include "Platform/Core/Layers.h"

namespace {
struct Table {
    std::array<std::string, Layers::COUNT> names;
    Table() {
        names[0] = "Default";
        names[8] = "Ground";
    }
};
Table& Get() {
    static Table table;
    return table;
}

// Every pair meets by default. Kept apart from the names and filled at compile time: the contact
// filter asks it for every pair, without the guard of a lazily made table.
constexpr std::array<uint32_t, Layers::COUNT> ALL_MEET = [] {
    std::array<uint32_t, Layers::COUNT> rows{};
    rows.fill(0xFFFFFFFFu);
    return rows;
}();
std::array<uint32_t, Layers::COUNT> g_matrix = ALL_MEET;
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
    return (g_matrix[a & 31] >> (b & 31)) & 1u;
}

void Layers::SetCollide(int a, int b, bool collide) {
    auto set = [](uint32_t& row, int bit, bool on) { row = on ? row | (1u << bit) : row & ~(1u << bit); };
    set(g_matrix[a & 31], b & 31, collide);
    set(g_matrix[b & 31], a & 31, collide);
}

void Layers::Reset() {
    Get() = Table();
    g_matrix = ALL_MEET;
}
