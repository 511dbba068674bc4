#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class AudioPlayback;
class SdlAudioDevice;

// Mixes the live playbacks into one mono stream. With the system's audio device open, the
// device's thread pulls the mix; otherwise the mixer runs on the null device: silent, and
// advanced by Advance once per frame, so clip ends and IsPlaying behave the same headless.
class AudioMixer {
public:
    static constexpr int OUTPUT_RATE = 44100;
    // Output frames mixed at once by the null device; the SDL device asks for this many too.
    static constexpr int BLOCK_FRAMES = 512;

    AudioMixer();
    // Closes the device and detaches every playback still attached.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the system's audio device. With none (a server without sound) logs a warning,
    // returns false and stays on the null device: the game runs silent.
    [[nodiscard]] bool OpenDevice();
    // The same on a thread of its own, so the window need not wait for the sound system: the null
    // device goes on until the first Advance after the device has opened (or failed, warned then).
    void OpenDeviceInBackground();
    // Back to the null device (after a background opening has ended); the playbacks keep their state.
    void CloseDevice();
    bool HasDevice() const { return m_device != nullptr; }

    // Mixes playback until Detach or the playback's destruction. Main thread.
    void Attach(AudioPlayback& playback);
    void Detach(AudioPlayback& playback);

    // What the null device does with its output: frames samples at OUTPUT_RATE, clamped.
    using Capture = std::function<void(const float* samples, int frames)>;

    // Null device: moves the playbacks on by seconds of output (the frame's unscaled time). With a
    // capture it mixes them and hands the mix over; without one it renders no clip. Does nothing
    // while a device is open: its thread advances the playbacks.
    void Advance(float seconds);
    // Makes the null device a recording one (tests listen to a headless game this way); an
    // empty capture drops the output again. Main thread.
    void SetCapture(Capture capture) { m_capture = std::move(capture); }
    // Writes frames of the mix at OUTPUT_RATE to out, clamped to -1..1. The device's thread calls it.
    void Mix(float* out, int frames);

private:
    // Moves the playbacks on by frames as a mix would, rendering nothing.
    void Skip(int frames);
    // Takes the device the background opening made, once it has ended; main thread.
    void AdoptOpenedDevice();

    std::mutex m_mutex;
    std::vector<AudioPlayback*> m_playbacks;
    std::unique_ptr<SdlAudioDevice> m_device;
    std::thread m_opener;
    std::atomic<bool> m_opened{false}; // the opener is done with m_opening and m_open_problem
    std::unique_ptr<SdlAudioDevice> m_opening;
    std::string m_open_problem;
    // Output frames owed to the null device: Advance's seconds rarely make whole frames.
    double m_pending_frames = 0.0;
    std::vector<float> m_scratch;
    Capture m_capture;
};
