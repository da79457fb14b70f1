// The city level started for a benchmark as a run of the game would start it: a data
// folder of the process's own (made on first use, named by prefix and the process id),
// the container, the permanent services and the guest's save holders, the city loaded
// and two frames run. The caller picks headless or windowed before.
#pragma once
#include <string>

namespace bench_support {

// dataDir: empty the first time (then set); the caller removes it at the end.
void StartCity(std::string& dataDir, const char* prefix);

}  // namespace bench_support
