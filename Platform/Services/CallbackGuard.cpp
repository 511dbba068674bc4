#include "Platform/Services/CallbackGuard.h"

#include <unordered_set>

namespace {
// Guards are made on the main thread only, as their callbacks run.
std::unordered_set<uint64_t>& Living() {
    static std::unordered_set<uint64_t> living;
    return living;
}
uint64_t g_next_serial = 1;
} // namespace

CallbackGuard::CallbackGuard() : m_serial(g_next_serial++) {
    Living().insert(m_serial);
}

CallbackGuard::~CallbackGuard() {
    Living().erase(m_serial);
}

bool CallbackGuard::Alive(uint64_t serial) {
    return Living().count(serial) != 0;
}
