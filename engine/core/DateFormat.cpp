// FormatDate and ParseDate (declared in Format.h): custom date patterns with the
// invariant culture's English names, '/' and ':' as the separators.
#include <cctype>
#include <cstring>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"

namespace engine {

namespace {

// Indexed by the Weekday value, so Sunday has to stay first in both day tables.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kDayAbbrev[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Only a one-character pattern is looked up as a standard format; longer ones are used as written,
// so "d" becomes "MM/dd/yyyy" while "%d" stays a lone day field. The result views either a string
// literal or the caller's own text.
std::string_view Expand(std::string_view pattern) {
  if (pattern.size() != 1) return pattern;
  switch (pattern[0]) {
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'R': case 'r': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'd': return "MM/dd/yyyy";
    case 'T': return "HH:mm:ss";
    default: return pattern;
  }
}

// The width is a minimum: 7 at width 2 gives "07", but a longer number keeps all its digits.
std::string Padded(long long v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

// strchr also finds the terminating zero of its string, so a zero character has to be excluded
// separately.
bool IsPatternLetter(char c) { return std::strchr("dMyHhmsft", c) != nullptr && c != 0; }

// Calls lit(text) for literal runs and field(letter, count) for pattern fields.
template <class Lit, class Field>
void WalkPattern(std::string_view p, Lit&& lit, Field&& field) {
  // The loop header has no step: each branch must move i forward itself, or the walk would never
  // end.
  for (size_t i = 0; i < p.size();) {
    char c = p[i];
    if (c == '\'' || c == '"') {
      size_t end = p.find(c, i + 1);
      if (end == std::string_view::npos) end = p.size();
      lit(p.substr(i + 1, end - i - 1));
      i = std::min(end + 1, p.size());
    } else if (c == '\\') {
      if (i + 1 < p.size()) lit(p.substr(i + 1, 1));
      i += 2;
    } else if (c == '%') {
      ++i;  // "%d" is the single field d
    } else if (IsPatternLetter(c)) {
      // A run of one letter is a single field whose length selects its form: "MMM" gives
      // field('M', 3).
      size_t n = 1;
      while (i + n < p.size() && p[i + n] == c) ++n;
      field(c, static_cast<int>(n));
      i += n;
    } else {
      lit(p.substr(i, 1));
      ++i;
    }
  }
}

}  // namespace

std::string FormatDate(const DateTime& v, std::string_view pattern) {
  // Read once up front, because every Year(), Month() or Day() call repeats the whole conversion
  // from milliseconds.
  const int year = v.Year(), month = v.Month(), day = v.Day(), hour = v.Hour();
  const int weekday = static_cast<int>(v.DayOfWeek());
  std::string out;
  WalkPattern(
      Expand(pattern), [&](std::string_view s) { out += s; },
      [&](char c, int n) {
        switch (c) {
          case 'd':
            if (n <= 2) out += Padded(day, n);
            else out += n == 3 ? kDayAbbrev[weekday] : kDayNames[weekday];
            break;
          case 'M':
            if (n <= 2) out += Padded(month, n);
            else out += n == 3 ? kMonthAbbrev[month - 1] : kMonthNames[month - 1];
            break;
          case 'y':
            // One or two letters keep only the last two digits: 2005 gives "5" for "y" and "05"
            // for "yy", while "yyyy" pads year 33 to "0033".
            out += n <= 2 ? Padded(year % 100, n) : Padded(year, n);
            break;
          case 'H': out += Padded(hour, std::min(n, 2)); break;
          // Hours 0 and 12 both show as 12, and 13 shows as 1.
          case 'h': out += Padded(hour % 12 == 0 ? 12 : hour % 12, std::min(n, 2)); break;
          case 'm': out += Padded(v.Minute(), std::min(n, 2)); break;
          case 's': out += Padded(v.Second(), std::min(n, 2)); break;
          case 'f': {
            // Digits are cut, not rounded: 7 ms becomes "0070000", so "ff" prints "00".
            std::string ms = Padded(v.Millisecond(), 3) + "0000";
            out += ms.substr(0, static_cast<size_t>(std::min(n, 7)));
            break;
          }
          case 't': {
            const char* ampm = hour < 12 ? "AM" : "PM";
            out += n == 1 ? std::string(1, ampm[0]) : std::string(ampm);
            break;
          }
        }
      });
  return out;
}

// Walks the pattern while pos moves through the text. The first mismatch clears ok, which turns
// the remaining callbacks into no-ops, and text left over at the end is a failure too.
std::optional<DateTime> ParseDate(std::string_view text, std::string_view pattern, DateTimeKind kind) {
  size_t pos = 0;
  bool ok = true;
  // -1 marks a date part, weekday or AM/PM marker that the text has not supplied; the time fields
  // simply default to 0.
  int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, ms = 0, weekday = -1, pm = -1;
  bool twelveHour = false;

  // Reads greedily up to maxDigits and fails below minDigits, so "d" takes "7" or "07" but "dd"
  // needs two digits.
  auto number = [&](int minDigits, int maxDigits, int& outValue) {
    if (maxDigits > 9) {  // no field is that long; refuse rather than overflow
      ok = false;
      return 0;
    }
    int value = 0, n = 0;
    while (n < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + (text[pos++] - '0');
      ++n;
    }
    if (n < minDigits) ok = false;
    outValue = value;
    return n;
  };
  auto name = [&](const char* const* names, int count, int& outIndex) {
    for (int k = 0; k < count; ++k) {
      std::string_view nm = names[k];
      if (text.size() - pos < nm.size()) continue;
      bool same = true;
      for (size_t j = 0; j < nm.size() && same; ++j)
        same = std::tolower(static_cast<unsigned char>(text[pos + j])) == std::tolower(static_cast<unsigned char>(nm[j]));
      if (same) {
        pos += nm.size();
        outIndex = k;
        return;
      }
    }
    ok = false;
  };

  WalkPattern(
      Expand(pattern),
      [&](std::string_view lit) {
        if (!ok) return;
        if (text.substr(pos, lit.size()) != lit)
          ok = false;
        else
          pos += lit.size();
      },
      [&](char c, int n) {
        if (!ok) return;
        switch (c) {
          case 'd':
            if (n <= 2) number(n, 2, day);
            else name(n == 3 ? kDayAbbrev : kDayNames, 7, weekday);
            break;
          case 'M':
            if (n <= 2) {
              number(n, 2, month);
            } else {
              int idx = -1;
              name(n == 3 ? kMonthAbbrev : kMonthNames, 12, idx);
              month = idx + 1;
            }
            break;
          case 'y':
            if (n <= 2) {
              number(n, 2, year);
              year += year <= 49 ? 2000 : 1900;  // two-digit years: 1950-2049
            } else {
              // "yyyy" needs exactly four digits; "yyy" accepts three or four.
              number(n, std::max(n, 4), year);
            }
            break;
          case 'H': number(n >= 2 ? 2 : 1, 2, hour); break;
          case 'h': number(n >= 2 ? 2 : 1, 2, hour); twelveHour = true; break;
          case 'm': number(n >= 2 ? 2 : 1, 2, minute); break;
          case 's': number(n >= 2 ? 2 : 1, 2, second); break;
          case 'f': {
            int frac = 0;
            number(n, n, frac);
            // Scales the n digits to milliseconds: "5" under "f" becomes 500, and "123456" under
            // "ffffff" is cut to 123.
            for (int k = n; k > 3; --k) frac /= 10;
            for (int k = n; k < 3; ++k) frac *= 10;
            ms = frac;
            break;
          }
          case 't': {
            if (pos >= text.size()) { ok = false; break; }
            char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
            if (first != 'A' && first != 'P') { ok = false; break; }
            pm = first == 'P';
            ++pos;
            if (n >= 2) {
              if (pos < text.size() && std::toupper(static_cast<unsigned char>(text[pos])) == 'M') ++pos;
              else ok = false;
            }
            break;
          }
        }
      });
  if (!ok || pos != text.size()) return std::nullopt;
  if (twelveHour) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 % 12 is 0, so 12 AM gives hour 0 and 12 PM gives hour 12.
    if (pm >= 0) hour = hour % 12 + (pm ? 12 : 0);
  } else if (pm >= 0) {
    // With a 24-hour field, 15 with AM is rejected, 15 with PM stays 15, and 3 with PM becomes 15.
    if (hour > 12 && !pm) return std::nullopt;
    if (pm && hour < 12) hour += 12;
  }
  if (year < 0 || month < 0 || day < 0) {
    DateTime today = Clock::Now();
    // Text with no date part at all means today. Otherwise a missing year is the current one and a
    // missing month or day is 1, so "2024-05" under "yyyy-MM" gives May 1.
    bool noDate = year < 0 && month < 0 && day < 0;
    if (year < 0) year = today.Year();
    if (month < 0) month = noDate ? today.Month() : 1;
    if (day < 0) day = noDate ? today.Day() : 1;
  }
  // The reading steps only collect digits; values such as month 13 or February 30 are turned down
  // here.
  auto result = DateTime::Create(year, month, day, hour, minute, second, ms, kind);
  if (!result) return std::nullopt;
  // A weekday name never sets the date; it only has to agree with the one computed.
  if (weekday >= 0 && static_cast<int>(result->DayOfWeek()) != weekday) return std::nullopt;
  return result;
}

}  // namespace engine
