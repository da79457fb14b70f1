/*
 * Routes each message straight to the subscribers or, when the caller is not on the main thread,
 * into a mutex-guarded list that FlushPending empties later. Both ways end in Deliver, which
 * echoes to stderr and then calls the handlers. Only the pending list is locked; the handlers,
 * stderr settings and depth are plain fields, so Subscribe, Unsubscribe and the stderr setters
 * belong on the main thread.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"

namespace engine {
namespace {
struct Entry {
  LogType type;
  std::string message;
  std::string trace;
};
struct LogState {
  std::vector<std::pair<int, LogHandler>> handlers;
  int nextId = 1;
  LogType stderrLevel = LogType::Warning;
  bool stderrEnabled = true;
  std::mutex pendingMutex;
  std::vector<Entry> pending;
  int depth = 0;
};
LogState& State() {
  static LogState s;
  return s;
}
// Error, Exception and Assert share the top rank, so a stderr minimum of any of the three lets all
// of them through.
int Rank(LogType t) {
  switch (t) {
    case LogType::Info: return 0;
    case LogType::Warning: return 1;
    default: return 2;
  }
}
void Deliver(LogType type, const std::string& msg, const std::string& trace) {
  auto& s = State();
  if (s.stderrEnabled && Rank(type) >= Rank(s.stderrLevel)) {
    std::fprintf(stderr, "[%s] %s\n", Log::TypeName(type), msg.c_str());
  }
  // Depths 0 to 4 pass, so handlers that log get at most five nested deliveries; a sixth message
  // still reaches stderr above, but no handler.
  if (s.depth > 4) return;  // a handler that logs in a loop must not recurse forever
  ++s.depth;
  // A handler removed during this loop still gets the current message, and one added first hears
  // the next.
  auto handlers = s.handlers;  // a handler may subscribe or unsubscribe
  for (auto& [id, h] : handlers) {
    try {
      h(msg, trace, type);
    } catch (...) {
      // a failing log handler is dropped silently: logging it would recurse
    }
  }
  --s.depth;
}
}  // namespace

const char* Log::TypeName(LogType type) {
  switch (type) {
    case LogType::Info: return "Info";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
    case LogType::Assert: return "Assert";
  }
  return "?";
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  if (!MainThread::IsMainThread()) {
    auto& s = State();
    std::lock_guard lock(s.pendingMutex);
    s.pending.push_back({type, std::string(message), std::string(stackTrace)});
    return;
  }
  Deliver(type, std::string(message), std::string(stackTrace));
}

void Log::Info(std::string_view m, std::string_view c) {
  Write(LogType::Info, c.empty() ? std::string(m) : std::string(m) + " (" + std::string(c) + ")");
}
void Log::Warning(std::string_view m, std::string_view c) {
  Write(LogType::Warning, c.empty() ? std::string(m) : std::string(m) + " (" + std::string(c) + ")");
}
void Log::Error(std::string_view m, std::string_view c) {
  Write(LogType::Error, c.empty() ? std::string(m) : std::string(m) + " (" + std::string(c) + ")");
}
void Log::Exception(std::string_view m, std::string_view trace) { Write(LogType::Exception, m, trace); }
void Log::Assert(bool condition, std::string_view m) {
  if (!condition) Write(LogType::Assert, m);
}

int Log::Subscribe(LogHandler handler) {
  auto& s = State();
  // Ids count up from 1 and are not reused, so a stale id given to Unsubscribe matches nothing.
  int id = s.nextId++;
  s.handlers.emplace_back(id, std::move(handler));
  return id;
}
void Log::Unsubscribe(int id) {
  auto& h = State().handlers;
  std::erase_if(h, [id](auto& p) { return p.first == id; });
}
void Log::SetStderrLevel(LogType minimum) { State().stderrLevel = minimum; }
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

void Log::FlushPending() {
  std::vector<Entry> batch;
  {
    auto& s = State();
    std::lock_guard lock(s.pendingMutex);
    batch.swap(s.pending);
  }
  // Runs after the lock is released, so workers can keep queuing meanwhile; what they add waits
  // for the next flush.
  for (auto& e : batch) Deliver(e.type, e.message, e.trace);
}

}  // namespace engine
