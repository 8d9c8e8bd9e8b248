// The whole per-file step of a scan over a real file holding the input's
// bytes (see FileStep.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/FileStep.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakePrivateFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckFileStep(MemoryFile(data, size));
    return 0;
}
