/*
 * Multiplies after each frame's hash is mixed in, so the order of the frames counts as well as
 * their content.
 */
#include "Platform/App/RunHash.h"

#include <cstdio>

#include "Platform/App/WorldHash.h"
#include "Platform/Core/World.h"

void RunHash::AfterFrame(const World& world) {
    m_scene = world.ActiveSceneIndex();
    // Must run before Add raises m_frames, which is still this frame's number from 0; later scene
    // changes leave the value alone.
    if (m_scene_change < 0 && m_scene != m_first_scene)
        m_scene_change = m_frames;
    Add(HashOfWorld(world));
}

void RunHash::Add(uint64_t frame_hash) {
    m_folded = (m_folded ^ frame_hash) * 1099511628211ull;
    ++m_frames;
}

std::string RunHash::Text() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_folded));
    return text;
}

std::string RunHash::Report() const {
    return "frames " + std::to_string(m_frames) + " scene " + std::to_string(m_scene) + " from frame " +
           std::to_string(m_scene_change) + " hash " + Text();
}
