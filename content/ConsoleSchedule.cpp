/*
 * Holds back "@N" commands until their frame. ScheduleConsoleCommands moves them from the caller's
 * list to a component on a persistent object, whose Update counts frames and submits what is due,
 * building the console first if there is none.
 */
#include "content/ConsoleSchedule.h"

#include <algorithm>
#include <cstdlib>

#include "content/ConsoleContent.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/console/TaConsole.h"

namespace content {

namespace {

class ScheduledConsoleCommands : public engine::Cloneable<ScheduledConsoleCommands> {
 public:
  std::vector<std::pair<long long, std::string>> Pending;
  long long Frames = 0;

  void Update() override {
    ++Frames;
    // Waiting commands go to the front and due ones to the back, both in their given order. A
    // command for frame 3 stays while Frames is 2 and runs when it reaches 3.
    auto due = std::stable_partition(Pending.begin(), Pending.end(), [this](auto& p) { return p.first > Frames; });
    std::vector<std::pair<long long, std::string>> now(due, Pending.end());
    Pending.erase(due, Pending.end());
    for (auto& [frame, command] : now) {
      if (!taConsole::TaConsole::Instance()) BuildConsole();
      if (auto* console = taConsole::TaConsole::Instance()) console->SubmitCommand(command);
    }
  }
};

}  // namespace

bool ParseScheduledCommand(const std::string& text, long long& frame, std::string& command) {
  if (text.size() < 3 || text[0] != '@') return false;
  char* end = nullptr;
  const long long n = std::strtoll(text.c_str() + 1, &end, 10);
  // "@5 help" stops at the space and passes; "@x help", "@5help" and "@-1 help" are refused and
  // stay ordinary commands.
  if (end == text.c_str() + 1 || *end != ' ' || n < 0) return false;
  frame = n;
  command = std::string(end + 1);
  return !command.empty();
}

void ScheduleConsoleCommands(std::vector<std::string>& commands) {
  std::vector<std::pair<long long, std::string>> later;
  std::vector<std::string> now;
  for (const auto& c : commands) {
    long long frame = 0;
    std::string command;
    if (ParseScheduledCommand(c, frame, command))
      later.emplace_back(frame, command);
    else
      now.push_back(c);
  }
  commands = std::move(now);
  if (later.empty()) return;
  auto& holder = engine::SceneObject::Create("Scheduled Console Commands");
  engine::DontDestroyOnLoad(holder);
  holder.AddComponent<ScheduledConsoleCommands>().Pending = std::move(later);
}

}  // namespace content
