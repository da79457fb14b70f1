// Shared set-up for the libFuzzer harnesses: a headless engine on this thread with its
// log kept off stderr, and a private temporary folder removed at exit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_support {

// Once per process: the main thread adopted, a headless application, a fresh
// container, stderr logging off (a harness that logs every bad input would drown
// libFuzzer's own output).
void StartEngine();

// A folder under $TMPDIR made on first use and removed when the process exits.
const std::string& Folder();

// Writes text to path (whole file, replaced); aborts when it cannot.
void WriteFile(const std::string& path, std::string_view text);

// Removes everything inside folder, leaving the folder itself.
void EmptyFolder(const std::string& folder);

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_support
