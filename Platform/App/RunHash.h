#pragma once
#include <cstdint>
#include <string>

class World;

// A run's frames folded into one hash, as the replays' golden hashes are recorded, and the first
// frame that loaded another scene: two builds that agree on it played every frame alike.
class RunHash {
public:
    explicit RunHash(int first_scene = -1) : m_first_scene(first_scene) {}

    // After each frame: the world's hash folded in, the scene it shows watched.
    void AfterFrame(const World& world);
    // A frame's hash folded in (the hash of HashOfWorld).
    void Add(uint64_t frame_hash);

    long Frames() const { return m_frames; }
    // The frame (from 0) that first showed another scene than the first, or -1.
    long SceneChangeFrame() const { return m_scene_change; }
    int Scene() const { return m_scene; }
    // Sixteen hex digits.
    std::string Text() const;
    // "frames 1234 scene 2 from frame 1100 hash 0123456789abcdef": the line both builds print.
    std::string Report() const;

private:
    uint64_t m_folded = 0;
    long m_frames = 0;
    int m_first_scene;
    int m_scene = -1;
    long m_scene_change = -1;
};
