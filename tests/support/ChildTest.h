// For a test that runs a copy of its own executable with a filter: the copy must run
// the filtered test whichever shard the parent runs in, so the shard variables are
// hidden from it while it is spawned.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

class ShardsHidden {
 public:
  ShardsHidden() {
    for (int i = 0; i < 2; ++i)
      if (const char* v = std::getenv(kNames[i])) {
        _kept[i] = v;
        unsetenv(kNames[i]);
      }
  }
  ~ShardsHidden() {
    for (int i = 0; i < 2; ++i)
      if (_kept[i]) setenv(kNames[i], _kept[i]->c_str(), 1);
  }
  ShardsHidden(const ShardsHidden&) = delete;
  ShardsHidden& operator=(const ShardsHidden&) = delete;

 private:
  static constexpr const char* kNames[2] = {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"};
  std::optional<std::string> _kept[2];
};

}  // namespace test_support
