#pragma once

class AudioMixer;

// The world's sound: one mixer (the audio device when windowed, the null device headless),
// advanced once a frame by unscaled time, and the game's clips loaded from Content/audio.
class AudioSystem {
public:
    // The mixer of the running world. Only valid while a world has started its modules.
    static AudioMixer& Mixer();
    // Renders every loaded sound on a thread of its own (a window's, after its first frame), so
    // the device rarely has to wait for a sound's first render; ends with the world's modules.
    // Without threads (a browser), renders them in slices of the frames instead.
    static void RenderSoundsInBackground();
};
