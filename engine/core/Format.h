// Text formatting: composite formats ("{0}", "{0,5}", "{1,-8:0.00}", "{{"), standard
// and custom numeric formats ("N0", "F2", "D2", "C0", "000", "0.0", "#,0", "+0;-0")
// in a Culture, and dates with English names. Rounding is half away from zero on 15
// significant digits of a double (7 of a float); no "-0". A bad format is logged and
// shown as written; nothing throws.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine {

struct Culture {
  std::string Name;
  std::string CurrencySymbol;
  std::string GroupSeparator;
  std::string DecimalSeparator;
  std::string CurrencyPattern;          // '$' is the symbol, 'n' the number
  std::string CurrencyNegativePattern;  // the same, for negative amounts
  int CurrencyDecimals = 2;             // "C" without a digit count

  static const Culture& Invariant();  // "¤1,234.50", "(¤5.00)"
  static const Culture& PtBR();       // "R$ 1.234,50", "-R$ 5,00"
  // The culture Format uses when none is given; invariant unless set (tests, UI).
  static const Culture& Current();
  static void SetCurrent(const Culture& culture);
};

// One argument of a composite format. Made implicitly from numbers, text and bool.
class FormatArg {
 public:
  enum class Kind { Integer, Float, Double, Text, Bool };
  FormatArg(int v) : FormatArg(static_cast<long long>(v)) {}
  FormatArg(long v) : FormatArg(static_cast<long long>(v)) {}
  FormatArg(long long v);
  FormatArg(unsigned v) : FormatArg(static_cast<unsigned long long>(v)) {}
  FormatArg(unsigned long v) : FormatArg(static_cast<unsigned long long>(v)) {}
  FormatArg(unsigned long long v) : _kind(Kind::Integer), _magnitude(v) {}
  FormatArg(float v) : _kind(Kind::Float), _double(v) {}
  FormatArg(double v) : _kind(Kind::Double), _double(v) {}
  FormatArg(bool v) : _kind(Kind::Bool), _negative(v) {}
  FormatArg(char c) : _kind(Kind::Text), _char(c), _text(&_char, 1) {}
  FormatArg(const char* s) : _kind(Kind::Text), _text(s ? s : "") {}
  FormatArg(std::string_view s) : _kind(Kind::Text), _text(s) {}
  FormatArg(const std::string& s) : _kind(Kind::Text), _text(s) {}
  FormatArg(const FormatArg& o) { *this = o; }
  FormatArg& operator=(const FormatArg& o);

  Kind GetKind() const { return _kind; }
  bool IsNegative() const { return _kind == Kind::Integer ? _negative : _double < 0; }
  unsigned long long Magnitude() const { return _magnitude; }  // Integer
  double AsDouble() const { return _double; }                  // Float, Double
  std::string_view Text() const { return _text; }              // Text
  bool AsBool() const { return _negative; }                    // Bool

 private:
  Kind _kind = Kind::Integer;
  bool _negative = false;
  unsigned long long _magnitude = 0;
  double _double = 0;
  char _char = 0;
  std::string_view _text;
};

// Composite formatting over a list of arguments.
std::string FormatList(const Culture& culture, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatList(culture, format, list);
}
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return Format(Culture::Current(), format, args...);
}

// One value with a numeric format ("" is the general form): value.ToString(format).
std::string ToString(const FormatArg& value, std::string_view format = {});
std::string ToString(const FormatArg& value, std::string_view format, const Culture& culture);

// Dates. A pattern of one letter is a standard one: "G" (MM/dd/yyyy HH:mm:ss),
// "R" (ddd, dd MMM yyyy HH:mm:ss 'GMT'), "s" (yyyy-MM-ddTHH:mm:ss), "u", "d", "T".
std::string FormatDate(const DateTime& value, std::string_view pattern = "G");
// Exact parse: the whole text must match the pattern and make a valid date (and its
// day name, if any, must be that date's). nullopt otherwise. A pattern without a date
// takes today's date (Clock::Now), one without a year this year.
std::optional<DateTime> ParseDate(std::string_view text, std::string_view pattern,
                                  DateTimeKind kind = DateTimeKind::Unspecified);

}  // namespace engine
