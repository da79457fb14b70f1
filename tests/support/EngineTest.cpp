/*
 * Resets the shared application around each test and records what the engine logs in between. The
 * log helpers search only that record, so they see lines since SetUp or the last ClearLog.
 */
#include "tests/support/EngineTest.h"

#include "engine/core/MainThread.h"

namespace testing_support {

void EngineTest::SetUp() {
  engine::MainThread::Adopt();
  engine::Log::SetStderrEnabled(false);
  auto& app = engine::Application::Get();
  app.Reset();
  app.SetHeadless(true);
  app.SetFrameTime(1.f / 60.f);
  // The callback holds this fixture's address, so TearDown must unsubscribe before the fixture is
  // destroyed.
  _logId = engine::Log::Subscribe([this](const std::string& m, const std::string& t, engine::LogType type) {
    _logged.push_back({m, t, type});
  });
}

void EngineTest::TearDown() {
  engine::Application::Get().Reset();
  engine::Log::Unsubscribe(_logId);
  engine::Log::SetStderrEnabled(true);
}

bool EngineTest::LogContains(const std::string& text) const {
  for (auto& l : _logged)
    if (l.message.find(text) != std::string::npos) return true;
  return false;
}

int EngineTest::CountLogged(engine::LogType type) const {
  int n = 0;
  for (auto& l : _logged)
    if (l.type == type) ++n;
  return n;
}

}  // namespace testing_support
