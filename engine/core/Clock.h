// The wall clock: UTC and local now. Tests fix it (SetFixedUtc, Advance) and set the
// local offset; Clear goes back to the system clock. Application::Reset clears it.
#pragma once
#include "engine/core/DateTime.h"

namespace engine {

class Clock {
 public:
  static DateTime UtcNow();  // kind Utc
  static DateTime Now();     // kind Local

  static void SetFixedUtc(const DateTime& utc);  // stands still until Advance or Clear
  static void Advance(double seconds);           // moves a fixed clock; no effect otherwise
  static bool IsFixed();
  // Minutes east of UTC for local time; by default the system's zone at that instant.
  static void SetLocalOffsetMinutes(int minutes);
  static int LocalOffsetMinutes(const DateTime& utc);
  static void Clear();  // system clock and system zone again
};

}  // namespace engine
