/*
 * Converts between the clock's time points, the engine's DateTime and the save record's text. Both
 * directions pass through DateTime in UTC, at millisecond precision.
 */
#include "framework/state/SaveDateTime.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"

namespace Code::MainMenu {

namespace {
constexpr const char* kWritePattern = "MM/dd/yyyy HH:mm:ss";
constexpr const char* kReadPattern = "M/d/yyyy H:m:s";  // one or two digits per field
}  // namespace

SaveClock::time_point SaveClock::now() { return ToTimePoint(engine::Clock::UtcNow()); }

engine::DateTime ToDateTime(SaveClock::time_point moment) {
  using namespace std::chrono;
  // floor rounds toward the past on both sides of 1970: half a millisecond before the epoch gives
  // -1, where a plain cast would give 0.
  return engine::DateTime::FromUnixMilliseconds(floor<milliseconds>(moment).time_since_epoch().count(),
                                                engine::DateTimeKind::Utc);
}

// The clock counts nanoseconds, which reach only 1678 to 2262: a moment outside
// saturates to the clock's far past or far future.
SaveClock::time_point ToTimePoint(const engine::DateTime& moment) {
  using namespace std::chrono;
  // The limits are compared in milliseconds because multiplying first could overflow. With
  // nanosecond ticks kPerMs is 1000000 and kMaxMs is 9223372036854.
  constexpr auto kPerMs = duration_cast<SaveClock::duration>(milliseconds(1)).count();
  constexpr auto kMaxMs = SaveClock::duration::max().count() / kPerMs;
  constexpr auto kMinMs = SaveClock::duration::min().count() / kPerMs;
  const long long ms = moment.UnixMilliseconds();
  if (ms > kMaxMs) return SaveClock::time_point::max();
  if (ms < kMinMs) return SaveClock::time_point::min();
  return SaveClock::time_point(duration_cast<SaveClock::duration>(milliseconds(ms)));
}

std::string FormatSaveDateTime(SaveClock::time_point moment) {
  return engine::FormatDate(ToDateTime(moment), kWritePattern);
}

// A readable date beyond the clock's range is not refused: year 3000 saturates to
// time_point::max() when the clock counts nanoseconds.
std::optional<SaveClock::time_point> ParseSaveDateTime(std::string_view text) {
  auto parsed = engine::ParseDate(text, kReadPattern, engine::DateTimeKind::Utc);
  if (!parsed) return std::nullopt;
  return ToTimePoint(*parsed);
}

}  // namespace Code::MainMenu
