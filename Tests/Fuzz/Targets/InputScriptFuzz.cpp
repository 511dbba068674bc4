// libFuzzer target: bytes as an input script, every event applied.
#include <cstddef>
#include <cstdint>

#include "Tests/Fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReaders::InputScript({reinterpret_cast<const char*>(data), size});
    return 0;
}
