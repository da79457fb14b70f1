#include "framework/state/SaveDateTime.h"

#include <cstdio>

namespace Code::MainMenu {
namespace {
// Reads 1..maxDigits decimal digits at pos; advances pos.
bool ReadNumber(std::string_view s, size_t& pos, int minDigits, int maxDigits, int& out) {
  int digits = 0, value = 0;
  while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits < minDigits) return false;
  out = value;
  return true;
}
bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}
}  // namespace

std::string FormatSaveDateTime(SaveClock::time_point moment) {
  using namespace std::chrono;
  auto secs = floor<seconds>(moment);
  auto day = floor<days>(secs);
  year_month_day ymd{day};
  hh_mm_ss<seconds> tod{secs - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(tod.hours().count()),
                static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()));
  return buf;
}

std::optional<SaveClock::time_point> ParseSaveDateTime(std::string_view s) {
  using namespace std::chrono;
  size_t pos = 0;
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, se = 0;
  if (!ReadNumber(s, pos, 1, 2, mo) || !Expect(s, pos, '/') || !ReadNumber(s, pos, 1, 2, d) || !Expect(s, pos, '/') ||
      !ReadNumber(s, pos, 4, 4, y) || !Expect(s, pos, ' ') || !ReadNumber(s, pos, 1, 2, h) || !Expect(s, pos, ':') ||
      !ReadNumber(s, pos, 1, 2, mi) || !Expect(s, pos, ':') || !ReadNumber(s, pos, 1, 2, se) || pos != s.size())
    return std::nullopt;
  if (h > 23 || mi > 59 || se > 59) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{mi} + seconds{se};
}

}  // namespace Code::MainMenu
