// libFuzzer target: every input is a key stream from start-up, one byte a key, with the world
// and the frame checked after every key as the soak test does. Any broken invariant aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "key_stream.h"

namespace {

// Unassigned keys write a line each, which would drown the fuzzer's own report.
key_stream::Discard discard;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cout.rdbuf(&discard);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    key_stream::start_over();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 'q') continue;  // the quit key would end the fuzzer
        const std::string fault = key_stream::press(data[i]);
        if (!fault.empty()) {
            std::fprintf(stderr, "key %zu (byte %d): %s\n", i, data[i], fault.c_str());
            std::abort();
        }
    }
    return 0;
}
