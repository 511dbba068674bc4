/*
 * Numbers each object and nulls its anchor on destruction, which empties outstanding Refs.
 */
#include "Platform/Core/Object.h"

namespace {
uint64_t g_next_instance_id = 1;
}

Object::Object() : m_anchor(std::make_shared<Anchor>(Anchor{this})), m_instance_id(g_next_instance_id++) {}

Object::~Object() {
    m_anchor->target = nullptr;
}
