/*
 * Turns numbers, text and bools into strings under a culture, and expands
 * "{index,alignment:format}" templates. FormatList parses each item and hands its argument to
 * FormatValue, which passes numbers to FormatNumber; that picks a standard format (a letter with
 * optional digits) or a custom pattern. Finite numbers go through Decimal, a digit string with a
 * decimal exponent, so rounding works on decimal digits. Rounding has to come before the sign is
 * chosen, or a value that rounds to zero would keep its minus. Bad templates and unsupported
 * formats are logged and still give output.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// ---- cultures ----

const Culture& Culture::Invariant() {
  // In the currency patterns '$' stands for the symbol and 'n' for the number, so the negative
  // pattern carries the sign itself.
  static const Culture c{"", "\u00a4", ",", ".", "$n", "($n)", 2};
  return c;
}
const Culture& Culture::PtBR() {
  // Here -1234.5 as currency comes out as "-R$ 1.234,50".
  static const Culture c{"pt-BR", "R$", ".", ",", "$ n", "-$ n", 2};
  return c;
}
namespace {
Culture& CurrentCulture() {
  static Culture c = Culture::Invariant();
  return c;
}
}  // namespace
const Culture& Culture::Current() { return CurrentCulture(); }
void Culture::SetCurrent(const Culture& culture) { CurrentCulture() = culture; }

// ---- arguments ----

FormatArg::FormatArg(long long v) : _kind(Kind::Integer), _negative(v < 0) {
  // Negating in unsigned arithmetic also handles the lowest long long, whose positive value does
  // not fit the signed type.
  _magnitude = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

FormatArg& FormatArg::operator=(const FormatArg& o) {
  _kind = o._kind;
  _negative = o._negative;
  _magnitude = o._magnitude;
  _double = o._double;
  _char = o._char;
  // A view into o's own _char must be pointed at this object's _char, or it would dangle once o is
  // gone.
  _text = o._text.data() == &o._char ? std::string_view(&_char, 1) : o._text;
  return *this;
}

namespace {

// ---- decimal digits ----

// value = 0.digits x 10^scale; digits has no leading or trailing zeros; empty is zero.
struct Decimal {
  bool negative = false;
  // For example, 123.45 is "12345" with scale 3, and 0.05 is "5" with scale -1.
  std::string digits;
  int scale = 0;
  bool IsZero() const { return digits.empty(); }
};

// Restores the digit rule after an edit. Leading zeros lower the scale and trailing ones do not,
// so "0120" with scale 4 becomes "12" with scale 3. The negative flag survives for zero, which is
// why sign checks also test IsZero().
void Trim(Decimal& d) {
  size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.scale -= static_cast<int>(first);
  d.digits.erase(0, first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromInteger(unsigned long long magnitude, bool negative) {
  Decimal d;
  d.negative = negative;
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  Trim(d);
  return d;
}

// "d.ddde+XX" (from printf or to_chars) into digits and scale.
Decimal FromScientific(const char* text, bool negative) {
  Decimal d;
  d.negative = negative;
  const char* p = text;
  // Keeping only digits drops the point, whatever character the C locale uses for it. "1.5e+02"
  // gives "15" and scale 3.
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  int exp = *p == 'e' ? std::atoi(p + 1) : 0;
  d.scale = exp + 1;
  Trim(d);
  return d;
}

// A finite float or double with the given number of significant digits (0: shortest).
Decimal FromFloating(double v, bool isFloat, int significant) {
  char buf[64];
  double a = std::fabs(v);
  if (significant > 0) {
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, a);
  } else {
    // The shortest digits depend on the type: 0.1f gives "1e-01" as a float, but a longer run of
    // digits if treated as a double. to_chars writes no terminator, hence the spare byte.
    auto r = isFloat ? std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(a), std::chars_format::scientific)
                     : std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific);
    *r.ptr = 0;
  }
  return FromScientific(buf, std::signbit(v));
}

// Rounds to `decimals` places after the point, half away from zero.
void RoundTo(Decimal& d, int decimals) {
  if (d.IsZero()) return;
  long long keep = static_cast<long long>(d.scale) + decimals;
  if (keep >= static_cast<long long>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    // Carries through nines: 9.96 to one place keeps "99", turns it into "100" and raises the
    // scale to 2, which is 10. When keep is 0, as for 0.5 to no places, the inserted 1 is the
    // whole result.
    long long i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  Trim(d);
}

// Empty for values below 1. Zeros dropped by Trim are put back, so "12" with scale 4 gives "1200".
std::string IntegerDigits(const Decimal& d) {
  if (d.scale <= 0 || d.IsZero()) return {};
  std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(d.scale)));
  s.append(static_cast<size_t>(d.scale) - s.size(), '0');
  return s;
}

// j counts from 0 after the point. For 0.05 the scale is -1, so j = 0 falls before the digits and
// reads '0', and j = 1 reads '5'.
char FractionDigit(const Decimal& d, int j) {
  long long i = static_cast<long long>(d.scale) + j;
  if (i < 0 || i >= static_cast<long long>(d.digits.size())) return '0';
  return d.digits[static_cast<size_t>(i)];
}

std::string Grouped(const std::string& digits, const std::string& sep) {
  std::string out;
  size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += sep;
  }
  return out;
}

// Fixed layout: integer part (at least "0"), then `decimals` places.
std::string Fixed(const Decimal& d, int decimals, bool group, const Culture& c) {
  std::string ip = IntegerDigits(d);
  if (ip.empty()) ip.assign(1, '0');
  std::string out = group ? Grouped(ip, c.GroupSeparator) : ip;
  if (decimals > 0) {
    out += c.DecimalSeparator;
    // Digits past the last place are cut, not rounded, so a caller that wants fewer digits must
    // run RoundTo first.
    for (int j = 0; j < decimals; ++j) out += FractionDigit(d, j);
  }
  return out;
}

// The general form: all digits, scientific when the point is far away.
std::string General(const Decimal& d, int precisionDigits, const Culture& c) {
  if (d.IsZero()) return "0";
  std::string out = d.negative ? "-" : "";
  int maxDigits = std::max(static_cast<int>(d.digits.size()), precisionDigits);
  // With a limit of 15 digits, 1E+14 is written out in full and 1E+15 is not. At the small end
  // 0.0001 has scale -3 and stays fixed, while 0.00001 becomes "1E-05".
  if (d.scale > maxDigits || d.scale < -3) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += c.DecimalSeparator + d.digits.substr(1);
    int e = d.scale - 1;
    out += e < 0 ? "E-" : "E+";
    std::string ed = std::to_string(std::abs(e));
    if (ed.size() < 2) ed.insert(ed.begin(), '0');
    return out + ed;
  }
  out += Fixed(d, std::max(0, static_cast<int>(d.digits.size()) - d.scale), false, c);
  return out;
}

bool IsFloating(const FormatArg& v) {
  return v.GetKind() == FormatArg::Kind::Float || v.GetKind() == FormatArg::Kind::Double;
}

// Digits of a numeric argument for rounding (floats: 7 significant, doubles: 15).
Decimal ToDecimal(const FormatArg& v) {
  if (v.GetKind() == FormatArg::Kind::Integer) return FromInteger(v.Magnitude(), v.IsNegative());
  bool isFloat = v.GetKind() == FormatArg::Kind::Float;
  // Fifteen digits hide binary noise before rounding: 1.005 is stored slightly low but reads as
  // 1.00500000000000, so two places give 1.01.
  return FromFloating(v.AsDouble(), isFloat, isFloat ? 7 : 15);
}

std::string Currency(const Decimal& d, int decimals, const Culture& c) {
  std::string number = Fixed(d, decimals, true, c);
  bool negative = d.negative && !d.IsZero();
  const std::string& pattern = negative ? c.CurrencyNegativePattern : c.CurrencyPattern;
  std::string out;
  for (char ch : pattern) {
    if (ch == '$')
      out += c.CurrencySymbol;
    else if (ch == 'n')
      out += number;
    else
      out += ch;
  }
  return out;
}

// ---- custom numeric formats ----

struct Section {
  std::string_view text;
  int intPlaceholders = 0;
  int firstIntZero = -1;  // index among the integer placeholders
  int fracPlaceholders = 0;
  int lastFracZero = 0;   // places always shown
  bool grouping = false;
  int scaleShift = 0;     // powers of ten: % and per-mille up, trailing commas down
  bool hasPoint = false;
};

// Calls lit(char) for literal text and tok(char, index) for format characters.
template <class Lit, class Tok>
void Walk(std::string_view s, Lit&& lit, Tok&& tok) {
  // Analyse and Render share this walk, so both agree on which characters are quoted. An unclosed
  // quote runs to the end of the section.
  for (size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (ch == '\\') {
      if (i + 1 < s.size()) lit(s[++i]);
    } else if (ch == '\'' || ch == '"') {
      size_t end = s.find(ch, i + 1);
      if (end == std::string_view::npos) end = s.size();
      for (size_t k = i + 1; k < end; ++k) lit(s[k]);
      i = end;
    } else {
      tok(ch, i);
    }
  }
}

constexpr std::string_view kPerMille = "\xe2\x80\xb0";

Section Analyse(std::string_view text) {
  Section s;
  s.text = text;
  // Commas after an integer placeholder wait for what follows: another placeholder makes them
  // grouping, while the point or the end makes each one divide by 1000. "#,##0" groups; "0,,"
  // shows millions, a shift of -6.
  int pendingCommas = 0;
  Walk(
      text, [](char) {},
      [&](char ch, size_t i) {
        if (ch == '0' || ch == '#') {
          if (s.hasPoint) {
            ++s.fracPlaceholders;
            if (ch == '0') s.lastFracZero = s.fracPlaceholders;
          } else {
            if (pendingCommas > 0) s.grouping = true;
            pendingCommas = 0;
            if (ch == '0' && s.firstIntZero < 0) s.firstIntZero = s.intPlaceholders;
            ++s.intPlaceholders;
          }
        } else if (ch == '.') {
          if (!s.hasPoint) {
            s.scaleShift -= 3 * pendingCommas;
            pendingCommas = 0;
            s.hasPoint = true;
          }
        } else if (ch == ',') {
          if (!s.hasPoint && s.intPlaceholders > 0) ++pendingCommas;
        } else if (ch == '%') {
          s.scaleShift += 2;
        } else if (text.substr(i, kPerMille.size()) == kPerMille) {
          // Only the sign's first byte matches, so its remaining bytes do not add to the shift
          // again.
          s.scaleShift += 3;
        }
      });
  if (!s.hasPoint) s.scaleShift -= 3 * pendingCommas;
  return s;
}

std::vector<std::string_view> SplitSections(std::string_view f) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    char ch = f[i];
    if (ch == '\\') {
      ++i;
    } else if (ch == '\'' || ch == '"') {
      size_t end = f.find(ch, i + 1);
      i = end == std::string_view::npos ? f.size() : end;
    } else if (ch == ';') {
      out.push_back(f.substr(start, i - start));
      start = i + 1;
      // The third section takes everything left, further semicolons included.
      if (out.size() == 2) break;
    }
  }
  out.push_back(f.substr(std::min(start, f.size())));
  return out;
}

Decimal Prepare(Decimal d, const Section& s) {
  // The shift comes before rounding: 0.1256 under "0.0%" becomes 12.56 and then 12.6.
  if (!d.IsZero()) d.scale += s.scaleShift;
  RoundTo(d, s.fracPlaceholders);
  return d;
}

std::string Render(const Decimal& d, const Section& s, bool withSign, const Culture& c) {
  std::string ip = IntegerDigits(d);
  // Digits are forced from the first '0' rightwards. "#,##0" has four placeholders with its first
  // zero at index 3, so one digit is forced; "0###" forces four.
  int forced = s.firstIntZero >= 0 ? s.intPlaceholders - s.firstIntZero : 0;
  if (static_cast<int>(ip.size()) < forced) ip.insert(0, static_cast<size_t>(forced) - ip.size(), '0');
  int len = static_cast<int>(ip.size());
  std::string frac;
  // Places up to lastFracZero stay; past that, trailing zeros go, so 1.5 under "0.0#" leaves "5".
  for (int j = 0; j < s.fracPlaceholders; ++j) frac += FractionDigit(d, j);
  while (static_cast<int>(frac.size()) > s.lastFracZero && frac.back() == '0') frac.pop_back();

  std::string out = withSign && d.negative && !d.IsZero() ? "-" : "";
  auto emitDigit = [&](int idx) {
    out += ip[static_cast<size_t>(idx)];
    int left = len - 1 - idx;
    if (s.grouping && left > 0 && left % 3 == 0) out += c.GroupSeparator;
  };
  bool intDone = false;
  // Covers a pattern with no integer placeholder before the point: ".00" still prints 12.5 as
  // "12.50".
  auto emitAllInt = [&] {
    if (intDone) return;
    intDone = true;
    for (int i = 0; i < len; ++i) emitDigit(i);
  };
  int intSeen = 0, fracSeen = 0, skip = 0;
  bool afterPoint = false;
  Walk(
      s.text, [&](char ch) { out += ch; },
      [&](char ch, size_t i) {
        if (skip > 0) {
          --skip;  // rest of a multi-byte sign already written
          return;
        }
        if (ch == '0' || ch == '#') {
          if (afterPoint) {
            if (fracSeen < static_cast<int>(frac.size())) out += frac[static_cast<size_t>(fracSeen)];
            ++fracSeen;
            return;
          }
          int k = intSeen++;
          // The first placeholder also writes the digits that have no placeholder of their own:
          // 12345 under "##0" writes 1 and 2 here, then 3, 4 and 5 one per placeholder. With too
          // few digits, idx below is negative and the leading placeholders write nothing.
          if (k == 0) {
            intDone = true;
            for (int idx = 0; idx < len - s.intPlaceholders; ++idx) emitDigit(idx);
          }
          int idx = len - s.intPlaceholders + k;
          if (idx >= 0) emitDigit(idx);
        } else if (ch == '.') {
          if (afterPoint) return;
          afterPoint = true;
          emitAllInt();
          // No fraction digits means no separator: 3 under "0.##" prints "3".
          if (!frac.empty()) out += c.DecimalSeparator;
        } else if (ch == ',') {
          // grouping or scaling, already applied
        } else if (s.text.substr(i, kPerMille.size()) == kPerMille) {
          out += kPerMille;
          skip = static_cast<int>(kPerMille.size()) - 1;
        } else {
          out += ch;
        }
      });
  return out;
}

std::string Custom(const FormatArg& v, std::string_view format, const Culture& c) {
  auto parts = SplitSections(format);
  Decimal d = ToDecimal(v);
  bool negative = d.negative && !d.IsZero();
  // A negative value with a missing or empty second section uses the first one, with a minus in
  // front.
  size_t pick = negative && parts.size() >= 2 && !parts[1].empty() ? 1 : 0;
  Section s = Analyse(parts[pick]);
  Decimal r = Prepare(d, s);
  if (r.IsZero() && parts.size() >= 3) {
    // The zero test looks at the rounded value, so 0.001 under "0.00;(0.00);zero" prints "zero".
    // This section starts again from d because it has its own scaling and places.
    Section z = Analyse(parts[2]);
    return Render(Prepare(d, z), z, false, c);
  }
  // Only the first section gets an automatic minus; the second supplies its own marks, so -5 under
  // "0;(0)" gives "(5)".
  return Render(r, s, pick == 0, c);
}

// ---- standard numeric formats ----

bool ParseStandard(std::string_view f, char& letter, int& precision) {
  if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return false;
  precision = -1;
  if (f.size() > 1) {
    int p = 0;
    for (size_t i = 1; i < f.size(); ++i) {
      if (f[i] < '0' || f[i] > '9') return false;
      // Capping at 1000 on each step keeps a long run of digits from overflowing before the final
      // limit of 99.
      p = std::min(p * 10 + (f[i] - '0'), 1000);
    }
    precision = std::min(p, 99);
  }
  letter = f[0];
  return true;
}

std::string GeneralOf(const FormatArg& v, int precision, const Culture& c) {
  if (v.GetKind() == FormatArg::Kind::Integer) {
    Decimal d = FromInteger(v.Magnitude(), v.IsNegative());
    if (d.IsZero()) return std::string(1, '0');
    std::string out = d.negative ? std::string(1, '-') : std::string();
    out += IntegerDigits(d);
    return out;
  }
  bool isFloat = v.GetKind() == FormatArg::Kind::Float;
  int defaultDigits = isFloat ? 7 : 15;
  if (precision > 0) return General(FromFloating(v.AsDouble(), isFloat, precision), precision, c);
  // All the shortest digits are kept; defaultDigits only influences where scientific form begins.
  return General(FromFloating(v.AsDouble(), isFloat, 0), defaultDigits, c);
}

std::string FormatNumber(const FormatArg& v, std::string_view format, const Culture& c) {
  // NaN and infinity have no digits, so they must leave before a Decimal is built.
  if (IsFloating(v)) {
    double x = v.AsDouble();
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  }
  char letter = 0;
  int precision = -1;
  if (format.empty()) return GeneralOf(v, -1, c);
  if (!ParseStandard(format, letter, precision)) return Custom(v, format, c);
  // Sign then body (appended, not concatenated: GCC 12 warns falsely on literal + string).
  auto signed_ = [](const Decimal& d, const std::string& body) {
    // d is already rounded here, so -0.004 under "F2" gives "0.00" without a minus.
    std::string out = d.negative && !d.IsZero() ? std::string(1, '-') : std::string();
    out += body;
    return out;
  };
  switch (letter) {
    case 'G': case 'g': case 'R': case 'r':
      return GeneralOf(v, letter == 'G' || letter == 'g' ? precision : -1, c);
    case 'F': case 'f': case 'N': case 'n': {
      int places = precision < 0 ? 2 : precision;
      Decimal d = ToDecimal(v);
      RoundTo(d, places);
      return signed_(d, Fixed(d, places, letter == 'N' || letter == 'n', c));
    }
    case 'C': case 'c': {
      int places = precision < 0 ? c.CurrencyDecimals : precision;
      Decimal d = ToDecimal(v);
      RoundTo(d, places);
      return Currency(d, places, c);
    }
    case 'D': case 'd': {
      // A float or double leaves the switch here and ends in the logged fallback, like an unknown
      // letter.
      if (v.GetKind() != FormatArg::Kind::Integer) break;
      Decimal d = FromInteger(v.Magnitude(), v.IsNegative());
      std::string digits = d.IsZero() ? "0" : IntegerDigits(d);
      // The sign is added afterwards and does not count towards the precision: -7 under "D3" gives
      // "-007".
      if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      return signed_(d, digits);
    }
    default:
      break;
  }
  Log::Error("Format: unsupported number format \"" + std::string(format) + "\"");
  return GeneralOf(v, -1, c);
}

std::string FormatValue(const FormatArg& v, std::string_view format, const Culture& c) {
  switch (v.GetKind()) {
    case FormatArg::Kind::Text: return std::string(v.Text());
    case FormatArg::Kind::Bool: return v.AsBool() ? "True" : "False";
    default: return FormatNumber(v, format, c);
  }
}

// Skips UTF-8 continuation bytes, so a two-byte letter counts as one when FormatList works out
// padding.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string ToString(const FormatArg& value, std::string_view format) {
  return FormatValue(value, format, Culture::Current());
}
std::string ToString(const FormatArg& value, std::string_view format, const Culture& culture) {
  return FormatValue(value, format, culture);
}

std::string FormatList(const Culture& culture, std::string_view f, std::span<const FormatArg> args) {
  std::string out;
  auto bad = [&](std::string_view why) { Log::Error("Format: " + std::string(why) + " in \"" + std::string(f) + "\""); };
  size_t i = 0;
  while (i < f.size()) {
    char ch = f[i];
    if (ch == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') {
        out += '}';
        i += 2;
      } else {
        bad("unmatched '}'");
        out += '}';
        ++i;
      }
      continue;
    }
    if (ch != '{') {
      out += ch;
      ++i;
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    size_t close = f.find('}', i + 1);
    size_t nextOpen = f.find('{', i + 1);
    // A second '{' before the next '}' means the first was never closed: the text up to it is
    // copied and parsing resumes there. With no '}' left, the whole rest is copied.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      bad("unclosed '{'");
      size_t stop = close == std::string_view::npos ? f.size() : nextOpen;
      out += f.substr(i, stop - i);
      i = stop;
      continue;
    }
    std::string_view item = f.substr(i + 1, close - i - 1);
    std::string_view whole = f.substr(i, close - i + 1);
    // Moved past the item before parsing it, so every later continue makes progress.
    i = close + 1;
    // index[,alignment][:format]
    size_t p = 0;
    auto skipSpaces = [&] {
      while (p < item.size() && item[p] == ' ') ++p;
    };
    long long index = -1;
    size_t digitsStart = p;
    // Nine digits at most keep the index small; a tenth is left over and makes the item malformed.
    while (p < item.size() && item[p] >= '0' && item[p] <= '9' && p - digitsStart < 9)
      index = (index < 0 ? 0 : index * 10) + (item[p++] - '0');
    skipSpaces();
    long long align = 0;
    bool ok = index >= 0;
    if (ok && p < item.size() && item[p] == ',') {
      ++p;
      skipSpaces();
      bool neg = p < item.size() && item[p] == '-';
      if (neg) ++p;
      size_t a0 = p;
      while (p < item.size() && item[p] >= '0' && item[p] <= '9' && p - a0 < 7) align = align * 10 + (item[p++] - '0');
      // A comma needs at least one digit after it, and the upper limit bounds how much padding a
      // template can request.
      ok = p > a0 && align <= 100000;
      if (neg) align = -align;
      skipSpaces();
    }
    std::string_view itemFormat;
    if (ok && p < item.size()) {
      if (item[p] == ':')
        itemFormat = item.substr(p + 1);
      else
        ok = false;
    }
    if (!ok) {
      bad("malformed item " + std::string(whole));
      out += whole;
      continue;
    }
    if (index >= static_cast<long long>(args.size())) {
      bad("argument " + std::to_string(index) + " missing (" + std::to_string(args.size()) + " given)");
      out += whole;
      continue;
    }
    std::string text = FormatValue(args[static_cast<size_t>(index)], itemFormat, culture);
    // The sign picks the side: 42 under "{0,5}" gets three spaces in front, under "{0,-5}" three
    // behind. Longer text is never cut.
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    size_t n = CodePoints(text);
    if (n < width) {
      if (align > 0)
        text.insert(0, width - n, ' ');
      else
        text.append(width - n, ' ');
    }
    out += text;
  }
  return out;
}

}  // namespace engine
