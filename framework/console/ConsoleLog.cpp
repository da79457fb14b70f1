#include "framework/console/ConsoleLog.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/console/TaConsole.h"

namespace taConsole {

namespace {

constexpr int kRawLogLines = 100;
// Lines kept for a console that does not exist yet; beyond this the oldest go.
constexpr size_t kPendingLines = 1000;

struct State {
  int logCount = 0;
  bool hasLast = false;  // nothing accepted yet: even an empty first message is new
  std::string lastLog;
  std::string rawLog;
  std::vector<std::string> pending;
  bool forwarding = false;  // inside the copy to the engine log
};

State& S() {
  static State s;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    engine::World::Get().AddResetListener([] { ConsoleLog::Reset(); });
  }
  return s;
}

}  // namespace

ConsoleLog::Tags ConsoleLog::TagsOf(LogType type) {
  switch (type) {
    case LogType::Error: return {"<color=\"red\">", "</color>"};
    case LogType::Warning: return {"<i>", "</i>"};
    case LogType::Engine: return {"<color=\"grey\">", "</color>"};
    case LogType::Normal: break;
  }
  return {"", ""};
}

void ConsoleLog::Log(std::string_view log, const engine::SceneObject* target, LogType type) {
  State& s = S();
  Tags tags = TagsOf(type);
  if (s.logCount >= kRawLogLines) {
    s.logCount = 0;
    s.rawLog.clear();
  }
  if (s.hasLast && log == s.lastLog) return;
  s.hasLast = true;
  s.lastLog.assign(log);
  s.rawLog.append(log);
  s.rawLog.push_back('\n');

  if (TaConsole* console = TaConsole::Instance()) {
    console->UpdateLog(log, tags);
  } else {
    if (s.pending.size() >= kPendingLines) s.pending.erase(s.pending.begin());
    s.pending.push_back(TaConsole::FormatLine(log, tags));
  }

  // Errors and warnings keep their level in the engine log, so they reach stderr; a
  // line the console mirrored from the engine log goes back as information only.
  const std::string_view context = target ? std::string_view(target->Name()) : std::string_view();
  s.forwarding = true;
  switch (type) {
    case LogType::Error: engine::Log::Error(log, context); break;
    case LogType::Warning: engine::Log::Warning(log, context); break;
    case LogType::Normal:
    case LogType::Engine: engine::Log::Info(log, context); break;
  }
  s.forwarding = false;
  ++s.logCount;
}

bool ConsoleLog::IsForwarding() { return S().forwarding; }

const std::string& ConsoleLog::GetRawLog() { return S().rawLog; }
int ConsoleLog::LogCount() { return S().logCount; }

std::vector<std::string> ConsoleLog::TakePendingLines() {
  std::vector<std::string> out;
  out.swap(S().pending);
  return out;
}

void ConsoleLog::Reset() {
  State& s = S();
  s.logCount = 0;
  s.hasLast = false;
  s.lastLog.clear();
  s.rawLog.clear();
  s.pending.clear();
}

}  // namespace taConsole
