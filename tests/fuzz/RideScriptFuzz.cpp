// A ride script given with --input: parsing never crashes, every line that reads has
// a finite time, the lines are in time order and the values are finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/RideScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto script = content::RideScript::Parse(std::string(fuzz_support::Text(data, size)));
  float last = -INFINITY;
  for (const auto& line : script.Lines()) {
    if (!std::isfinite(line.Time) || line.Time < last) std::abort();
    last = line.Time;
    for (const auto& v : {line.Throttle, line.Brake, line.Horizontal, line.Vertical})
      if (v && !std::isfinite(*v)) std::abort();
  }
  return 0;
}
