/*
 * Checks calendar dates, the clock that supplies the current time, and the conversion of dates to
 * and from text. Dates are built from fields or from a millisecond count and compared as values,
 * while the kind (Utc or Local) is checked on its own. The clock's fixed time and local offset are
 * static state shared by the tests, so a test that depends on the current time sets both before it
 * reads them. Formatting and parsing use the same pattern letters, which lets the two be tested
 * against each other.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "tests/support/EngineTest.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::Weekday;

namespace {
class DateTimeTest : public testing_support::EngineTest {};
// The quoted 'GMT' is literal text: it is written as it stands and must be matched when parsing,
// but sets no time zone. The kind comes from the ParseDate argument.
const char* kWeb = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
const char* kSave = "MM/dd/yyyy HH:mm:ss";
}  // namespace

TEST_F(DateTimeTest, CalendarFields) {
  DateTime d(2024, 2, 29, 8, 0, 1, 250, DateTimeKind::Utc);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 8);
  EXPECT_EQ(d.Second(), 1);
  EXPECT_EQ(d.Millisecond(), 250);
  EXPECT_EQ(d.DayOfWeek(), Weekday::Thursday);
  // 31 days of January plus 29.
  EXPECT_EQ(d.DayOfYear(), 60);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
  EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), Weekday::Thursday);
  EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), Weekday::Saturday);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
  // 1,000,000,000 seconds after the 1970 epoch, in milliseconds.
  EXPECT_EQ(DateTime(2001, 9, 9, 1, 46, 40).UnixMilliseconds(), 1000000000000LL);
}

TEST_F(DateTimeTest, DaysRoundTripAcrossTheWholeRange) {
  const long long lastDay = DateTime::MaxValue().Milliseconds() / DateTime::kMsPerDay;
  // A step of 97 days drifts against months and leap years, so the samples fall on ever different
  // fields without visiting each day of the range. ASSERT stops at the first bad day and prints
  // its number.
  for (long long day = 0; day <= lastDay; day += 97) {
    DateTime d = DateTime::FromMilliseconds(day * DateTime::kMsPerDay);
    auto back = DateTime::Create(d.Year(), d.Month(), d.Day());
    ASSERT_TRUE(back.has_value()) << day;
    ASSERT_EQ(back->Milliseconds(), d.Milliseconds()) << day;
  }
  EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
  EXPECT_EQ(DateTime::MaxValue().Day(), 31);
}

// There are two ways in: Create returns an empty optional for bad fields, while the constructor
// always yields a date, pulling the day back into the month and logging it. 2000 is a leap year
// because it divides by 400.
TEST_F(DateTimeTest, InvalidFieldsAreRefusedOrClamped) {
  EXPECT_FALSE(DateTime::Create(2023, 2, 29));
  EXPECT_FALSE(DateTime::Create(2023, 13, 1));
  EXPECT_FALSE(DateTime::Create(0, 1, 1));
  EXPECT_FALSE(DateTime::Create(2023, 1, 1, 24));
  EXPECT_TRUE(DateTime::Create(2000, 2, 29));
  DateTime clamped(2023, 2, 30);
  EXPECT_EQ(clamped, DateTime(2023, 2, 28));
  EXPECT_TRUE(LogContains("invalid date"));
}

TEST_F(DateTimeTest, ArithmeticCrossesBoundariesAndClamps) {
  DateTime d(2023, 12, 31, 23, 59, 59);
  EXPECT_EQ(d.AddSeconds(1), DateTime(2024, 1, 1));
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
  // 1.5 ms is rounded to the nearest millisecond, not cut to 1.
  EXPECT_EQ(d.AddSeconds(0.0015).Millisecond(), 2);
  // Overflow stops at the ends of the range instead of wrapping, and NaN leaves the date as it
  // was. Converting such doubles straight to an integer would be undefined behaviour.
  EXPECT_EQ(d.AddDays(1e12), DateTime::MaxValue());
  EXPECT_EQ(d.AddSeconds(-1e30), DateTime::MinValue());
  EXPECT_EQ(d.AddSeconds(std::nan("")), d);
  EXPECT_LT(DateTime(2020, 1, 1), DateTime(2020, 1, 2));
  EXPECT_DOUBLE_EQ(DateTime(2020, 1, 2).SecondsSince(DateTime(2020, 1, 1)), 86400.0);
  EXPECT_EQ(d.AddDays(1).Kind(), d.Kind());
}

TEST_F(DateTimeTest, LocalOffset) {
  // The offset is added to UTC: 02:00 minus 180 minutes is 23:00 on the day before, here also in
  // the previous year.
  Clock::SetLocalOffsetMinutes(-180);
  DateTime utc(2025, 1, 1, 2, 0, 0, 0, DateTimeKind::Utc);
  DateTime local = utc.ToLocal();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  // Equality looks at the date and time only, not the kind, which is why the kind gets its own
  // check.
  EXPECT_EQ(local, DateTime(2024, 12, 31, 23, 0, 0));
  EXPECT_EQ(local.ToUtc(), utc);
  EXPECT_EQ(local.ToUtc().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.ToUtc(), utc);
}

TEST_F(DateTimeTest, ClockCanBeFixedAndIsClearedByReset) {
  DateTime t(2025, 3, 7, 14, 5, 9, 0, DateTimeKind::Utc);
  Clock::SetFixedUtc(t);
  Clock::SetLocalOffsetMinutes(60);
  EXPECT_TRUE(Clock::IsFixed());
  EXPECT_EQ(Clock::UtcNow(), t);
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(Clock::Now(), DateTime(2025, 3, 7, 15, 5, 9));
  EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
  // Advance takes seconds and moves the fixed time; the 1.5 becomes 1500 ms.
  Clock::Advance(1.5);
  EXPECT_EQ(Clock::UtcNow(), t.AddMilliseconds(1500));
  engine::Application::Get().Reset();
  EXPECT_FALSE(Clock::IsFixed());
  DateTime now = Clock::UtcNow();
  // After the reset the clock follows the machine again, so only a lower bound can be checked.
  EXPECT_GE(now.Year(), 2024);
}

TEST_F(DateTimeTest, FormatsTheGameDates) {
  DateTime save(2025, 3, 7, 14, 5, 9);
  EXPECT_EQ(engine::FormatDate(save, kSave), "03/07/2025 14:05:09");
  // With no pattern given, the result has the same form as kSave.
  EXPECT_EQ(engine::FormatDate(save), "03/07/2025 14:05:09");
  DateTime web(2024, 2, 29, 8, 0, 1);
  EXPECT_EQ(engine::FormatDate(web, kWeb), "Thu, 29 Feb 2024 08:00:01 GMT");
  EXPECT_EQ(engine::FormatDate(web, "R"), "Thu, 29 Feb 2024 08:00:01 GMT");
  EXPECT_EQ(engine::FormatDate(web, "s"), "2024-02-29T08:00:01");
  // Single letters print without padding, 00:30 is 12:30 AM on the 12-hour clock, and fff pads 45
  // ms to 045.
  EXPECT_EQ(engine::FormatDate(DateTime(2024, 7, 4, 0, 30, 0, 45), "dddd d MMMM yy h:m tt fff"),
            "Thursday 4 July 24 12:30 AM 045");
}

TEST_F(DateTimeTest, ParsesExactly) {
  auto web = engine::ParseDate("Thu, 29 Feb 2024 08:00:01 GMT", kWeb, DateTimeKind::Utc);
  ASSERT_TRUE(web);
  EXPECT_EQ(*web, DateTime(2024, 2, 29, 8, 0, 1));
  EXPECT_EQ(web->Kind(), DateTimeKind::Utc);
  auto save = engine::ParseDate("03/07/2025 14:05:09", kSave);
  ASSERT_TRUE(save);
  EXPECT_EQ(*save, DateTime(2025, 3, 7, 14, 5, 9));
  EXPECT_EQ(engine::ParseDate("thu, 29 feb 2024 08:00:01 GMT", kWeb), web);  // names in any case
  // The two-digit year 24 is read as 2024, and 1 PM becomes hour 13.
  auto pm = engine::ParseDate("7/4/24 1:05 PM", "M/d/yy h:mm tt");
  ASSERT_TRUE(pm);
  EXPECT_EQ(*pm, DateTime(2024, 7, 4, 13, 5));
  for (DateTime d : {DateTime(1999, 12, 31, 23, 59, 59), DateTime(2000, 1, 1), DateTime(2038, 1, 19, 3, 14, 8)}) {
    // The round trip is exact because these dates have no milliseconds, which neither pattern
    // would keep.
    EXPECT_EQ(engine::ParseDate(engine::FormatDate(d, kWeb), kWeb), d);
    EXPECT_EQ(engine::ParseDate(engine::FormatDate(d, kSave), kSave), d);
  }
}

TEST_F(DateTimeTest, BadTextIsRefusedWithoutThrowing) {
  // Each row breaks one rule: names must exist and agree with the date, HH needs two digits and
  // yyyy four, literals must match, and nothing may follow the pattern.
  const char* badWeb[] = {"Fri, 29 Feb 2024 08:00:01 GMT",  // wrong day name for the date
                          "Thu, 30 Feb 2024 08:00:01 GMT",  "Thu, 29 Feb 2024 08:00:01 UTC",
                          "Thu, 29 Feb 2024 08:00:01 GMT extra", "Thu, 29 Foo 2024 08:00:01 GMT",
                          "Thu, 29 Feb 2024 8:00:01 GMT",   "",
                          "Thu, 29 Feb 24 08:00:01 GMT",    "Thu, 29 Feb 2024 08:60:01 GMT"};
  for (auto* t : badWeb) EXPECT_FALSE(engine::ParseDate(t, kWeb)) << t;
  const char* badSave[] = {"13/01/2024 00:00:00", "03/07/2025 24:00:00", "3/7/2025 14:05:09",
                           "03/07/2025", "03-07-2025 14:05:09", "ab/cd/efgh ij:kl:mn"};
  for (auto* t : badSave) EXPECT_FALSE(engine::ParseDate(t, kSave)) << t;
  // The text fits the pattern letter for letter; what is refused is a run of letters too long for
  // a field.
  EXPECT_FALSE(engine::ParseDate("123456789012", "ffffffffffff"));
  EXPECT_FALSE(engine::ParseDate("99999999999", "yyyyyyyyyyy"));
}

TEST_F(DateTimeTest, PartialPatternsTakeTodayFromTheClock) {
  // Fixing the time and a zero offset makes "today" the same on any machine.
  Clock::SetFixedUtc(DateTime(2025, 6, 10, 12, 0, 0, 0, DateTimeKind::Utc));
  Clock::SetLocalOffsetMinutes(0);
  auto t = engine::ParseDate("08:30", "HH:mm");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, DateTime(2025, 6, 10, 8, 30));
  auto md = engine::ParseDate("02/03", "MM/dd");
  ASSERT_TRUE(md);
  // A missing year comes from the clock, but a missing time becomes midnight, not the clock's
  // 12:00.
  EXPECT_EQ(*md, DateTime(2025, 2, 3));
}
