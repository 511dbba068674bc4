#pragma once

class AudioMixer;

// The world's sound: one mixer (the audio device when windowed, the null device headless),
// advanced once a frame by unscaled time, and the game's clips loaded from Content/audio.
class AudioSystem {
public:
    // The mixer of the running world. Only valid while a world has started its modules.
    static AudioMixer& Mixer();
};
