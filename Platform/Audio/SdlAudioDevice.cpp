/*
 * Opens a mono float output through SDL and feeds it from the mixer. Open starts the audio
 * subsystem and then the device, and Start unpauses it, after which SDL calls PullMix for each
 * block. The destructor undoes however much of that succeeded.
 */
#include "Platform/Audio/SdlAudioDevice.h"

#include <SDL.h>
#include <string>

#include "Platform/Audio/AudioMixer.h"

namespace {
// Runs on SDL's audio thread, under the device's lock.
void PullMix(void* mixer, Uint8* stream, int bytes) {
    // The stream is mono, so 4 bytes make one frame.
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}

std::string Silent(const char* what) {
    // Reads SDL's error text, so call it right after the failure.
    return std::string("Audio: ") + what + " (" + SDL_GetError() + "); the game runs without sound";
}
} // namespace

SdlAudioDevice::~SdlAudioDevice() {
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(AudioMixer& mixer, std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = Silent("no audio driver");
        return false;
    }
    // Set before the device is tried, so a failed open still releases the subsystem.
    m_subsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::OUTPUT_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = AudioMixer::BLOCK_FRAMES;
    wanted.callback = &PullMix;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts our mono float stream to whatever the hardware takes.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device == 0) {
        problem = Silent("no audio device");
        return false;
    }
    return true;
}

void SdlAudioDevice::Start() {
    SDL_PauseAudioDevice(m_device, 0);
}

void SdlAudioDevice::EndThreadState() {
    SDL_TLSCleanup();
}
