// libFuzzer target: bytes as an animator controller, every state sampled.
#include <cstddef>
#include <cstdint>

#include "Tests/Fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReaders::AnimatorController({reinterpret_cast<const char*>(data), size});
    return 0;
}
