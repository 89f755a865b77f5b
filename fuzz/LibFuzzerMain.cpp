// The libFuzzer side of one target: FUZZ_ENTRY names its entry function (fuzz/targets/FuzzTargets.h).
#include <spdlog/spdlog.h>

#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The readers log every refusal; at millions of inputs that is only noise.
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::FUZZ_ENTRY(data, size); }
