// The save record's time stamp: UTC as "MM/dd/yyyy HH:mm:ss" (25 December 2026,
// 19:27:01 is "12/25/2026 19:27:01"). Writing always gives two-digit fields and a
// four-digit year; reading also takes one-digit month, day and time fields, and
// refuses anything that is not a real calendar moment.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Code::MainMenu {

using SaveClock = std::chrono::system_clock;

// Whole seconds, UTC.
std::string FormatSaveDateTime(SaveClock::time_point moment);
// Empty when the text is not a moment in the form above.
std::optional<SaveClock::time_point> ParseSaveDateTime(std::string_view text);

}  // namespace Code::MainMenu
