// The save record's time stamp: UTC as "MM/dd/yyyy HH:mm:ss" (25 December 2026,
// 19:27:01 is "12/25/2026 19:27:01"). Writing always gives two-digit fields and a
// four-digit year; reading also takes one-digit month, day and time fields, and
// refuses anything that is not a real calendar moment. Both go through the engine's
// date formatting; SaveClock is the engine's wall clock, so tests can fix it.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Code::MainMenu {

struct SaveClock {
  using duration = std::chrono::system_clock::duration;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::system_clock::time_point;
  static constexpr bool is_steady = false;
  static time_point now();  // engine::Clock::UtcNow()
};

engine::DateTime ToDateTime(SaveClock::time_point moment);
// Saturates outside the clock's range (1678 to 2262): time_point::min() or max().
SaveClock::time_point ToTimePoint(const engine::DateTime& moment);

// Whole seconds, UTC.
std::string FormatSaveDateTime(SaveClock::time_point moment);
// Empty when the text is not a moment in the form above.
std::optional<SaveClock::time_point> ParseSaveDateTime(std::string_view text);

}  // namespace Code::MainMenu
