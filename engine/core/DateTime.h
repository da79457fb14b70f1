// A calendar date and time to the millisecond (proleptic Gregorian, years 1-9999),
// stored as milliseconds since 0001-01-01 00:00:00 plus a kind (UTC, local or
// unspecified). Arithmetic clamps to the supported range instead of overflowing.
// Local time uses Clock's local offset.
#pragma once
#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t kMsPerSecond = 1000;
  static constexpr int64_t kMsPerDay = 86400000;

  constexpr DateTime() = default;  // 0001-01-01 00:00:00
  // For fixed values in code: an invalid field is clamped into range and logged.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  // For data: nullopt when a field is out of range (Feb 30, hour 24, ...).
  static std::optional<DateTime> Create(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                        int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromMilliseconds(int64_t msSinceYear1, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixMilliseconds(int64_t ms, DateTimeKind kind = DateTimeKind::Utc);
  static DateTime MinValue() { return {}; }
  static DateTime MaxValue();

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a bad month

  int64_t Milliseconds() const { return _ms; }  // since 0001-01-01
  int64_t UnixMilliseconds() const;
  DateTimeKind Kind() const { return _kind; }
  DateTime WithKind(DateTimeKind kind) const { return FromMilliseconds(_ms, kind); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(_ms % kMsPerDay / 3600000); }
  int Minute() const { return static_cast<int>(_ms % 3600000 / 60000); }
  int Second() const { return static_cast<int>(_ms % 60000 / 1000); }
  int Millisecond() const { return static_cast<int>(_ms % 1000); }
  int DayOfYear() const;  // 1..366
  Weekday DayOfWeek() const;
  DateTime Date() const { return FromMilliseconds(_ms - _ms % kMsPerDay, _kind); }  // midnight

  DateTime AddMilliseconds(int64_t ms) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  double SecondsSince(const DateTime& earlier) const { return static_cast<double>(_ms - earlier._ms) / 1000.0; }

  // Unspecified counts as UTC for ToLocal and as local for ToUtc.
  DateTime ToLocal() const;
  DateTime ToUtc() const;

  // Compares the instant on the clock face; the kind is ignored.
  std::strong_ordering operator<=>(const DateTime& o) const { return _ms <=> o._ms; }
  bool operator==(const DateTime& o) const { return _ms == o._ms; }

 private:
  void Civil(int& y, int& m, int& d) const;
  int64_t _ms = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
