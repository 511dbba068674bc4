#pragma once
#include <cstdint>

class AudioMixer;

// The system's audio output through SDL: its thread pulls the mixer's mono stream at the
// mixer's rate (SDL converts to what the hardware wants).
class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    // Closes the device; returns once its thread has left the mixer.
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts pulling from mixer, which must outlive the device. False, with a warning, when
    // there is no audio device.
    bool Open(AudioMixer& mixer);

private:
    uint32_t m_device = 0;
    bool m_subsystem = false;
};
