// Base fixture for tests that run the engine: a fresh world and clock per test, a
// headless application at 60 frames per second, and the log captured for reading.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace testing_support {

struct LoggedLine {
  std::string message;
  std::string trace;
  engine::LogType type;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs whole frames of the main loop.
  void Frames(int n) { engine::Application::Get().RunFrames(n); }
  // Runs frames until the scaled clock advanced by seconds.
  void Seconds(float s) { engine::Application::Get().RunFor(s); }

  const std::vector<LoggedLine>& Logged() const { return _logged; }
  // True when some logged line contains text.
  bool LogContains(const std::string& text) const;
  int CountLogged(engine::LogType type) const;
  void ClearLog() { _logged.clear(); }

 private:
  std::vector<LoggedLine> _logged;
  int _logId = 0;
};

}  // namespace testing_support
