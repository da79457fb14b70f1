// The game's log. Every subsystem writes its diagnostic lines here, each starting with
// a bracketed tag ("[Save System] ..."). A line is
//   shown in the debug console with a local-time prefix and the style of its type,
//   copied to the engine log at its level (Error and Warning as such, the rest as
//   information), so errors also reach stderr,
//   kept in the raw log that bug reports send (the accepted lines since the count last
//   restarted: at most 100).
// A message equal to the one accepted just before it is dropped without trace.
// Lines logged before the console exists are kept and shown once it is created.
// Main thread only.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Format.h"

namespace engine {
class SceneObject;
}

namespace taConsole {

class ConsoleLog {
 public:
  enum class LogType : int { Normal = 0, Error = 1, Warning = 2, Engine = 3 };

  struct Tags {
    std::string_view Open;
    std::string_view Close;
  };
  static Tags TagsOf(LogType type);

  // The call the game uses everywhere.
  static void Log(std::string_view log, LogType type = LogType::Normal) { Log(log, nullptr, type); }
  static void Log(const std::string& log, LogType type = LogType::Normal) { Log(std::string_view(log), nullptr, type); }
  // A missing text is logged as "null".
  static void Log(const char* log, LogType type = LogType::Normal) {
    Log(log ? std::string_view(log) : std::string_view("null"), nullptr, type);
  }
  // Numbers and booleans in their general text form.
  template <class T>
    requires(std::is_arithmetic_v<T>)
  static void Log(T value, LogType type = LogType::Normal) {
    Log(engine::ToString(engine::FormatArg(value)), nullptr, type);
  }
  // The full form: target is the context of the engine-log copy (nullptr: none).
  static void Log(std::string_view log, const engine::SceneObject* target, LogType type);

  // True while a line is being copied to the engine log (the console does not mirror
  // its own lines back).
  static bool IsForwarding();

  static const std::string& GetRawLog();
  // Lines accepted since the count last restarted (it restarts after 100).
  static int LogCount();

  // Formatted lines logged while no console existed; the console takes them.
  static std::vector<std::string> TakePendingLines();

  // Back to the state at start of run. An engine reset calls it.
  static void Reset();
};

}  // namespace taConsole
