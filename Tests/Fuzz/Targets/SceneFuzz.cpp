// libFuzzer target: bytes as a scene file, loaded, run and dumped in one headless world.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "Platform/Core/Log.h"
#include "Tests/Fuzz/FuzzReaders.h"
#include "Tests/Support/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness* harness = [] {
        Log::SetMinimumLevel(LogLevel::Error);
        return new Harness();
    }();
    static const std::string file = "/tmp/unipede-fuzz-scene-" + std::to_string(getpid()) + ".json";
    FuzzReaders::Scene(*harness, {reinterpret_cast<const char*>(data), size}, file);
    return 0;
}
