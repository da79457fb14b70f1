/*
 * Converts between calendar fields and a single count of milliseconds since 0001-01-01, and does
 * the date arithmetic on that count. Create checks the fields and turns them into a count through
 * DaysFromCivil, while Civil goes the other way for Year, Month and Day. Computed counts pass
 * through FromMilliseconds, whose clamp keeps them between 0 and kMaxMs; the divisions and
 * remainders that read fields back rely on the count not being negative. ToLocal and ToUtc shift
 * the count by Clock's offset and change the kind.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int64_t kDaysToUnixEpoch = 719162;  // 0001-01-01 .. 1970-01-01
constexpr int64_t kMaxMs = 315537897599999;  // 9999-12-31 23:59:59.999

// Days since 0001-01-01 of a civil date (valid fields).
int64_t DaysFromCivil(int y, int m, int d) {
  static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int64_t py = y - 1;
  // For 1970, py is 1969: 718685 + 492 - 19 + 4 = 719162, which matches kDaysToUnixEpoch.
  int64_t days = py * 365 + py / 4 - py / 100 + py / 400 + kBefore[m - 1] + (d - 1);
  // kBefore holds common-year totals, so dates from March on still need the leap day.
  if (m > 2 && DateTime::IsLeapYear(y)) ++days;
  return days;
}

int64_t ClampMs(int64_t ms) { return std::clamp<int64_t>(ms, 0, kMaxMs); }
}  // namespace

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

std::optional<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond, DateTimeKind kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  int64_t ms = DaysFromCivil(year, month, day) * kMsPerDay + hour * 3600000LL + minute * 60000LL +
               second * 1000LL + millisecond;
  return FromMilliseconds(ms, kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
  if (auto dt = Create(year, month, day, hour, minute, second, millisecond, kind)) {
    *this = *dt;
    return;
  }
  Log::Error("DateTime: invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
             std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
             std::to_string(second) + ", clamped");
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  // Clamped after year and month because its limit depends on them: 2023-02-30 becomes 2023-02-28.
  // With every field in range, the Create below cannot return nullopt.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  *this = *Create(year, month, day, std::clamp(hour, 0, 23), std::clamp(minute, 0, 59), std::clamp(second, 0, 59),
                  std::clamp(millisecond, 0, 999), kind);
}

DateTime DateTime::FromMilliseconds(int64_t ms, DateTimeKind kind) {
  DateTime d;
  d._ms = ClampMs(ms);
  d._kind = kind;
  return d;
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms, DateTimeKind kind) {
  constexpr int64_t kEpoch = kDaysToUnixEpoch * kMsPerDay;
  // Limited before the addition, since ms + kEpoch could overflow for extreme input.
  if (ms > kMaxMs - kEpoch) ms = kMaxMs - kEpoch;
  if (ms < -kEpoch) ms = -kEpoch;
  return FromMilliseconds(ms + kEpoch, kind);
}

DateTime DateTime::MaxValue() { return FromMilliseconds(kMaxMs); }

int64_t DateTime::UnixMilliseconds() const { return _ms - kDaysToUnixEpoch * kMsPerDay; }

void DateTime::Civil(int& y, int& m, int& d) const {
  // Civil from days, counting from 0000-03-01 so the leap day ends the year.
  int64_t z = _ms / kMsPerDay + 306;  // days since 0000-03-01
  // 146097 days make one 400-year cycle; z is never negative, so plain division rounds down.
  int64_t era = z / 146097;
  int64_t doe = z - era * 146097;
  // The corrections take out leap days, so that dividing by 365 gives the year within the cycle, 0
  // to 399.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // March is month 0, and five months from March or August span 153 days. 1970-01-01 has doy 306,
  // giving mp 10, d 1 and m 1; the year then goes up by one because January ends a March-based
  // year.
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

int DateTime::Year() const {
  int y = 0, m = 0, d = 0;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y = 0, m = 0, d = 0;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y = 0, m = 0, d = 0;
  Civil(y, m, d);
  return d;
}
int DateTime::DayOfYear() const {
  int y = 0, m = 0, d = 0;
  Civil(y, m, d);
  return static_cast<int>(_ms / kMsPerDay - DaysFromCivil(y, 1, 1)) + 1;
}
// For 1970-01-01, 719163 % 7 is 4, Thursday.
Weekday DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<Weekday>((_ms / kMsPerDay + 1) % 7);
}

DateTime DateTime::AddMilliseconds(int64_t ms) const {
  // Enough to reach either end from any start, and small enough that the sum cannot overflow.
  if (ms > kMaxMs) ms = kMaxMs;
  if (ms < -kMaxMs) ms = -kMaxMs;
  return FromMilliseconds(_ms + ms, _kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  double ms = std::round(seconds * 1000.0);
  // Converting a double outside the int64_t range is undefined, so huge and infinite values are
  // settled before the cast.
  if (ms > static_cast<double>(kMaxMs)) return FromMilliseconds(kMaxMs, _kind);
  if (ms < -static_cast<double>(kMaxMs)) return FromMilliseconds(0, _kind);
  return AddMilliseconds(static_cast<int64_t>(ms));
}

DateTime DateTime::ToLocal() const {
  if (_kind == DateTimeKind::Local) return *this;
  int offset = Clock::LocalOffsetMinutes(*this);
  return AddMilliseconds(offset * 60000LL).WithKind(DateTimeKind::Local);
}

DateTime DateTime::ToUtc() const {
  if (_kind == DateTimeKind::Utc) return *this;
  // The offset in force at the guessed UTC instant (exact except within a zone change).
  DateTime guess = AddMilliseconds(-Clock::LocalOffsetMinutes(*this) * 60000LL);
  int offset = Clock::LocalOffsetMinutes(guess);
  return AddMilliseconds(-offset * 60000LL).WithKind(DateTimeKind::Utc);
}

}  // namespace engine
