// libFuzzer target: bytes as a scene file, loaded, played and dumped in a fresh headless world.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "Platform/Core/Log.h"
#include "Tests/Fuzz/FuzzReaders.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetMinimumLevel(LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = "/tmp/unipede-fuzz-scene-" + std::to_string(getpid()) + ".json";
    // Each input plays as in a new process: objects kept across loads, saved data or a stopped
    // clock left by one input would make another's finding depend on it.
    FreshRun fresh;
    Harness harness;
    FuzzReaders::Scene(harness, {reinterpret_cast<const char*>(data), size}, file);
    return 0;
}
