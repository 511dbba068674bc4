// libFuzzer target: bytes as the preference store's file, opened, read, written and opened again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Tests/Fuzz/FuzzReaders.h"
#include "Tests/Support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TempFolder folder;
    const FuzzReaders::Outcome outcome =
        FuzzReaders::PreferenceStoreFile({reinterpret_cast<const char*>(data), size}, folder / "data");
    // A store that silently keeps nothing loses the player's progress.
    if (!outcome.accepted && outcome.errors.empty())
        std::abort();
    return 0;
}
