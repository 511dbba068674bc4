// Start-up cost of rendering the game's sounds, and the audio thread's cost of one mix block.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioLibrary.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioPlayback.h"
#include "Platform/Audio/SynthParser.h"
#include "Platform/Audio/Synthesizer.h"

namespace {
const std::string AUDIO = UNIPEDE_SOURCE_DIR "/Content/audio";

// Everything under Content/audio, as the game renders it at start-up (over a few threads).
void RenderAllContent(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioLibrary::RenderDirectory(AUDIO));
}
BENCHMARK(RenderAllContent)->Unit(benchmark::kMillisecond);

// The songs one after another on one thread: the cost of the synthesizer itself.
void RenderSongsOnOneThread(benchmark::State& state) {
    std::ifstream in(AUDIO + "/songs.json");
    std::ostringstream text;
    text << in.rdbuf();
    const SynthParseResult songs = SynthParser::Parse(text.str());
    std::string error;
    for (auto _ : state)
        for (const ClipDefinition& song : songs.clips)
            benchmark::DoNotOptimize(Synthesizer::Render(song, error));
}
BENCHMARK(RenderSongsOnOneThread)->Unit(benchmark::kMillisecond);

// One device block of 32 sources, each looping a clip at its own pitch (resampled).
void MixOneBlock(benchmark::State& state) {
    auto clip = std::make_shared<AudioClip>("tone", std::vector<float>(22050, 0.01f), 22050);
    AudioMixer mixer;
    std::vector<std::unique_ptr<AudioPlayback>> playbacks;
    for (int i = 0; i < 32; ++i) {
        playbacks.push_back(std::make_unique<AudioPlayback>());
        mixer.Attach(*playbacks.back());
        playbacks.back()->SetClip(clip.get());
        playbacks.back()->SetLoop(true);
        playbacks.back()->SetPitch(1.0f + 0.05f * static_cast<float>(i));
        playbacks.back()->Play();
    }
    std::vector<float> out(AudioMixer::BLOCK_FRAMES);
    for (auto _ : state) {
        mixer.Mix(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixOneBlock)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
