// libFuzzer target: bytes as a sound definition file, every good clip rendered.
#include <cstddef>
#include <cstdint>

#include "Tests/Fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReaders::SynthDefinitions({reinterpret_cast<const char*>(data), size});
    return 0;
}
