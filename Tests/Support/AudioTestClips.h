#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"

// Clips whose every sample is value: the mix of such clips is plain arithmetic. 1000 frames per
// second keeps lengths exact in frames.
inline std::shared_ptr<AudioClip> ConstantClip(float seconds, float value = 0.25f, int rate = 1000,
                                               const std::string& name = "constant") {
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * rate), value),
                                       rate);
}
