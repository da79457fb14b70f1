// A console on a fresh engine, with the clock fixed at 9:05 local time, and the lines
// it shows read back without their time prefix.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/SceneObject.h"
#include "framework/console/ConsoleAuthenticator.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "tests/support/EngineTest.h"

namespace console_test {

inline constexpr const char* kPrefix = "<size=30><color=#bd8f64>[9:5]</size></color>";

class ConsoleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    engine::Clock::SetFixedUtc(engine::DateTime(2026, 3, 14, 9, 5, 0, 0, engine::DateTimeKind::Utc));
    engine::Clock::SetLocalOffsetMinutes(0);
  }

  // A console with an authenticator whose list holds "Dev".
  taConsole::TaConsole& MakeConsole() {
    auto& object = engine::SceneObject::Create("Console");
    auto& auth = object.AddComponent<taConsole::ConsoleAuthenticator>();
    auth.PlayerList = std::make_shared<taConsole::AuthenticatedPlayerList>(taConsole::AuthenticatedPlayerList{{"Dev"}});
    auto& console = object.AddComponent<taConsole::TaConsole>();
    console.Authenticator = &auth;
    return console;
  }

  // The kept lines from index from on, without the time prefix.
  static std::vector<std::string> LinesSince(const taConsole::TaConsole& console, size_t from) {
    std::vector<std::string> out;
    const auto& logs = console.Logs();
    for (size_t i = from; i < logs.size(); ++i) {
      const std::string& line = logs[i];
      out.push_back(line.rfind(kPrefix, 0) == 0 ? line.substr(std::string(kPrefix).size()) : "(no prefix) " + line);
    }
    return out;
  }
};

// The shown form of a message of each type.
inline std::string Normal(const std::string& m) { return m; }
inline std::string Warning(const std::string& m) { return "<i>" + m + "</i>"; }
inline std::string Error(const std::string& m) { return "<color=\"red\">" + m + "</color>"; }
inline std::string Engine(const std::string& m) { return "<color=\"grey\">" + m + "</color>"; }

}  // namespace console_test
