// The libFuzzer driver of one target (TRESSALY_FUZZ_TARGET names it): a broken promise
// aborts, so libFuzzer keeps the input and prints it.
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "tests/fuzz/FuzzTargets.h"

void fuzz::failed(const char* target, const std::string& what) {
    std::fprintf(stderr, "fuzz %s: %s\n", target, what.c_str());
    std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false);  // bad inputs log a line each; at this rate it only slows the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target* target = fuzz::findTarget(TRESSALY_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target named %s\n", TRESSALY_FUZZ_TARGET);
        std::abort();
    }
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
