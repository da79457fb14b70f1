// The engine log. Every message has a type and an optional context (the object it
// concerns). Subscribers get message, stack trace and type on the main thread; a
// message logged from a worker thread is delivered at the start of the next frame.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception, Assert };

using LogHandler = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

class Log {
 public:
  static void Info(std::string_view message, std::string_view context = {});
  static void Warning(std::string_view message, std::string_view context = {});
  static void Error(std::string_view message, std::string_view context = {});
  // An exception caught by the engine or by game code; the trace is what we know of where.
  static void Exception(std::string_view message, std::string_view stackTrace = {});
  static void Assert(bool condition, std::string_view message);
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  static int Subscribe(LogHandler handler);  // returns an id for Unsubscribe
  static void Unsubscribe(int id);

  // Echo to stderr: warnings and above by default; tests turn it down.
  static void SetStderrLevel(LogType minimum);
  static void SetStderrEnabled(bool enabled);
  // Delivers messages queued by worker threads. The main loop calls it each frame.
  static void FlushPending();
  static const char* TypeName(LogType type);
};

}  // namespace engine
