#pragma once
#include <cstdint>
#include <string>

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

    // Opens the device for mixer, which must outlive the device, paused. False, with the warning
    // to log in problem, when there is no audio device. Any thread.
    [[nodiscard]] bool Open(AudioMixer& mixer, std::string& problem);
    // The device's thread starts pulling the mix.
    void Start();
    // Ends SDL's state of a thread SDL did not start (its error text), before that thread ends.
    static void EndThreadState();

private:
    uint32_t m_device = 0;
    bool m_subsystem = false;
};
