/*
 * Answers time queries from one mutex-guarded state: a fixed instant or offset wins when set,
 * otherwise the system clock or zone is read. The two overrides are independent, so either can be
 * set alone, and Clear drops both.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace engine {

namespace {
struct ClockState {
  std::mutex mutex;
  std::optional<DateTime> fixedUtc;
  std::optional<int> offsetMinutes;
};
ClockState& State() {
  static ClockState s;
  return s;
}

int SystemOffsetMinutes(const DateTime& utc) {
  std::time_t t = static_cast<std::time_t>(utc.UnixMilliseconds() / 1000);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  // Seconds east of UTC to minutes: 19800 gives 330, -12600 gives -210.
  return static_cast<int>(local.tm_gmtoff / 60);
}
}  // namespace

DateTime Clock::UtcNow() {
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (s.fixedUtc) return s.fixedUtc->WithKind(DateTimeKind::Utc);
  }
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnixMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

DateTime Clock::Now() { return UtcNow().ToLocal(); }

void Clock::SetFixedUtc(const DateTime& utc) {
  // A Local time is converted, any other kind only relabelled as UTC. This comes before locking:
  // the mutex isn't recursive, so a conversion that called LocalOffsetMinutes while it was held
  // would deadlock.
  DateTime u = utc.Kind() == DateTimeKind::Local ? utc.ToUtc() : utc.WithKind(DateTimeKind::Utc);
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixedUtc = u;
}

void Clock::Advance(double seconds) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixedUtc) s.fixedUtc = s.fixedUtc->AddSeconds(seconds);
}

bool Clock::IsFixed() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.fixedUtc.has_value();
}

void Clock::SetLocalOffsetMinutes(int minutes) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.offsetMinutes = minutes;
}

int Clock::LocalOffsetMinutes(const DateTime& utc) {
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (s.offsetMinutes) return *s.offsetMinutes;
  }
  return SystemOffsetMinutes(utc);
}

void Clock::Clear() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixedUtc.reset();
  s.offsetMinutes.reset();
}

}  // namespace engine
