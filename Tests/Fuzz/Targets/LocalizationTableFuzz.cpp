// libFuzzer target: bytes as the localization table, read into every language's table.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Tests/Fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder =
        (std::filesystem::temp_directory_path() / ("unipede-fuzz-" + std::to_string(::getpid()))).string();
    FuzzReaders::LocalizationTable({reinterpret_cast<const char*>(data), size}, folder);
    return 0;
}
