/*
 * Writes compact JSON into a caller's string and reads JSON text back one value at a time. The
 * writer's calls share one flag that says whether a comma is due, so callers need not place
 * separators. The cursor's reads share a byte position: each looks past white space, checks the
 * kind of value, consumes it and leaves the position just behind it. Object and array walks push
 * the current key or index on a path while a callback reads the value, and Fail turns that path
 * and position into the error text. Both sides use the same UTF-8 check.
 */
#include "framework/state/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace Code::MainMenu {
namespace {
// Length of the valid UTF-8 sequence at s (n bytes left), 0 when it is not one.
size_t Utf8Length(const unsigned char* s, size_t n) {
  // Needs at least one byte, since s[0] is read before n is looked at.
  unsigned char c = s[0];
  // Also fails when the sequence runs past the end, so a cut-off character yields 0 and no byte
  // beyond n is read.
  auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return i < n && s[i] >= lo && s[i] <= hi;
  };
  if (c < 0x80) return 1;
  // C0 and C1 are left out because they could only encode ASCII in two bytes, which UTF-8 forbids.
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  // A second byte below A0 would encode a value under U+0800, which belongs in two bytes.
  if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
  // A second byte above 9F would encode the surrogates U+D800 to U+DFFF.
  if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  // The lower bound here rules out values under U+10000; the upper bound on F4 below rules out
  // those above U+10FFFF.
  if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

// Puts the top bits in the lead byte and six bits in each following one: U+20AC becomes E2 82 AC.
// It does not check cp; the string reader joins or refuses surrogates before calling it.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Bytes an ASCII character adds when escaped: \" \\ and the short control escapes
// take one more, other control characters \u00XX five more.
constexpr auto kEscapeExtra = [] {
  std::array<unsigned char, 128> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = 5;
  // Must come after the loop above, because five of these characters are below 0x20 and would
  // otherwise stay at 5. A zero entry means "copy as is", which String relies on.
  for (unsigned char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'}) t[c] = 1;
  return t;
}();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// ---- JsonWriter ----

void JsonWriter::Separate() {
  // The flag is true after a finished value and false after an opening bracket or a key.
  if (_needComma) _out += ',';
}
void JsonWriter::BeginObject() {
  Separate();
  _out += '{';
  _needComma = false;
}
void JsonWriter::EndObject() {
  _out += '}';
  // The closed object is itself a finished value of its parent, so a following sibling needs a
  // comma.
  _needComma = true;
}
void JsonWriter::BeginArray() {
  Separate();
  _out += '[';
  _needComma = false;
}
void JsonWriter::EndArray() {
  _out += ']';
  _needComma = true;
}
void JsonWriter::Key(std::string_view key) {
  String(key);
  _out += ':';
  // String has just set the flag as for a value; without this reset the output would be {"a":,1}.
  _needComma = false;
}
void JsonWriter::Int(int64_t v) {
  Separate();
  // The longest int64_t takes 20 characters with its sign. to_chars adds no terminator, so the
  // length comes from r.ptr.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  _out.append(buf, r.ptr);
  _needComma = true;
}
void JsonWriter::UInt(uint64_t v) {
  Separate();
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  _out.append(buf, r.ptr);
  _needComma = true;
}
void JsonWriter::Double(double v) {
  if (!std::isfinite(v)) {
    // Null places its own comma, so this must come before Separate or there would be two.
    Null();
    return;
  }
  Separate();
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back exactly
  _out.append(buf, r.ptr);
  // Keeps whole numbers recognisable as fractions: 3 is written as 3.0, while 1e+20 already has
  // its mark.
  if (std::string_view(buf, r.ptr - buf).find_first_of(".e") == std::string_view::npos) _out += ".0";
  _needComma = true;
}
void JsonWriter::Null() {
  Separate();
  _out += "null";
  _needComma = true;
}
void JsonWriter::String(std::string_view v) {
  Separate();
  // Two passes: the exact escaped length, then the bytes written in place.
  auto* s = reinterpret_cast<const unsigned char*>(v.data());
  const size_t n = v.size();
  // Starts at 2 for the quotes. The letter a followed by a newline gives 2 + 1 + 2 = 5 bytes:
  // "a\n".
  size_t length = 2;
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    if (c < 0x80) {
      length += 1 + kEscapeExtra[c];
      ++i;
    } else if (size_t len = Utf8Length(s + i, n - i)) {
      length += len;
      i += len;
    } else {
      length += 3;  // U+FFFD
      // Steps over one byte, so each bad byte gets its own replacement.
      ++i;
    }
  }
  size_t at = _out.size();
  // May move the buffer, so the write pointer is taken afterwards, and v must not view the output
  // string itself.
  _out.resize(at + length);
  char* o = _out.data() + at;
  *o++ = '"';
  // Has to make the same choices as the counting loop above; a difference would write past the
  // reserved bytes or leave some unfilled.
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      if (!kEscapeExtra[c]) {
        *o++ = static_cast<char>(c);
        continue;
      }
      *o++ = '\\';
      switch (c) {
        case '"': *o++ = '"'; break;
        case '\\': *o++ = '\\'; break;
        case '\b': *o++ = 'b'; break;
        case '\f': *o++ = 'f'; break;
        case '\n': *o++ = 'n'; break;
        case '\r': *o++ = 'r'; break;
        case '\t': *o++ = 't'; break;
        default: {
          static const char* hex = "0123456789abcdef";
          *o++ = 'u';
          *o++ = '0';
          *o++ = '0';
          *o++ = hex[c >> 4];
          *o++ = hex[c & 15];
        }
      }
    } else if (size_t len = Utf8Length(s + i, n - i)) {
      std::memcpy(o, s + i, len);
      o += len;
      i += len;
    } else {
      std::memcpy(o, "\xEF\xBF\xBD", 3);  // a byte that starts no valid sequence
      o += 3;
      ++i;
    }
  }
  *o++ = '"';
  _needComma = true;
}

// ---- JsonCursor ----

JsonCursor::JsonCursor(std::string_view text) : _text(text) {
  // The mark still counts in the byte positions that errors report.
  if (_text.substr(0, 3) == "\xEF\xBB\xBF") _pos = 3;  // a byte-order mark is allowed before the value
}

// Joins the path as in "a[2].b: expected a string, found null (at byte 57)". The byte is the
// current position, so callers move it back to the start of a value before complaining about that
// value.
void JsonCursor::Fail(const std::string& what) const {
  std::string message;
  for (auto& p : _path) {
    if (p.isIndex) {
      message.append("[").append(std::to_string(p.index)).append("]");
    } else {
      if (!message.empty()) message.append(".");
      message.append(p.key);
    }
  }
  if (!message.empty()) message.append(": ");
  message.append(what).append(" (at byte ").append(std::to_string(_pos)).append(")");
  throw JsonTextError(message);
}

// Moves the position over white space for good, so callers may index the text at _pos after a
// non-zero result.
char JsonCursor::Peek() {
  while (_pos < _text.size() && IsSpace(_text[_pos])) ++_pos;
  return _pos < _text.size() ? _text[_pos] : 0;
}

void JsonCursor::Expect(char c) {
  if (Peek() != c) Fail(std::string("expected '").append(1, c).append("'"));
  ++_pos;
}

const char* JsonCursor::KindHere() {
  switch (Peek()) {
    case 0: return "the end of the text";
    case '"': return "a string";
    case '{': return "an object";
    case '[': return "an array";
    case 't':
    case 'f': return "a boolean";
    case 'n': return "null";
    default: return IsDigit(_text[_pos]) || _text[_pos] == '-' ? "a number" : "an unexpected character";
  }
}

bool JsonCursor::TakeNull() {
  if (Peek() != 'n') return false;
  // A value starting with n can only be null, so a misspelling is an error here instead of a false
  // result.
  if (_text.substr(_pos, 4) != "null") Fail("invalid literal");
  _pos += 4;
  return true;
}

// Checks the JSON grammar and moves the position only on success. An exponent also clears
// integral, so 1e3 is not accepted as an integer.
std::string_view JsonCursor::NumberToken(bool& integral, bool& negative) {
  size_t start = _pos, i = _pos, n = _text.size();
  negative = i < n && _text[i] == '-';
  if (negative) ++i;
  if (i >= n || !IsDigit(_text[i])) Fail("invalid number");
  // A leading zero ends the integer part: for 012 the token is 0, and the 1 left behind is refused
  // by whatever reads next.
  if (_text[i] == '0') {
    ++i;
  } else {
    while (i < n && IsDigit(_text[i])) ++i;
  }
  integral = true;
  if (i < n && _text[i] == '.') {
    integral = false;
    ++i;
    if (i >= n || !IsDigit(_text[i])) Fail("invalid number");
    while (i < n && IsDigit(_text[i])) ++i;
  }
  if (i < n && (_text[i] == 'e' || _text[i] == 'E')) {
    integral = false;
    ++i;
    if (i < n && (_text[i] == '+' || _text[i] == '-')) ++i;
    if (i >= n || !IsDigit(_text[i])) Fail("invalid number");
    while (i < n && IsDigit(_text[i])) ++i;
  }
  _pos = i;
  return _text.substr(start, i - start);
}

int32_t JsonCursor::Int32() {
  char c = Peek();
  if (c != '-' && !IsDigit(c)) Fail(std::string("expected an integer, found ") + KindHere());
  bool integral, negative;
  size_t at = _pos;
  auto tok = NumberToken(integral, negative);
  if (!integral) {
    _pos = at;
    Fail("expected an integer, found a fraction");
  }
  int64_t v = 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
  // The conversion goes through 64 bits, so 3000000000 parses and is then refused by the limits;
  // the error code catches digits too many even for that.
  if (r.ec != std::errc() || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    _pos = at;
    Fail("number out of range");
  }
  return static_cast<int32_t>(v);
}

uint64_t JsonCursor::UInt64() {
  char c = Peek();
  if (c != '-' && !IsDigit(c)) Fail(std::string("expected an integer, found ") + KindHere());
  bool integral, negative;
  size_t at = _pos;
  auto tok = NumberToken(integral, negative);
  if (!integral) {
    _pos = at;
    Fail("expected an integer, found a fraction");
  }
  uint64_t v = 0;
  // Minus zero passes as 0, but -5 is out of range. The early return below is needed because
  // from_chars takes no minus sign for unsigned types.
  if (negative && tok != "-0") {
    _pos = at;
    Fail("number out of range");
  }
  if (negative) return 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
  if (r.ec != std::errc()) {
    _pos = at;
    Fail("number out of range");
  }
  return v;
}

double JsonCursor::Double() {
  char c = Peek();
  if (c != '-' && !IsDigit(c)) Fail(std::string("expected a number, found ") + KindHere());
  bool integral, negative;
  size_t at = _pos;
  auto tok = NumberToken(integral, negative);
  double v = 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
  // Refuses numbers too large for a double, such as 1e999.
  if (r.ec != std::errc() || !std::isfinite(v)) {
    _pos = at;
    Fail("number out of range");
  }
  return v;
}

// Appends to out without clearing it. Ordinary characters are not copied singly: run marks where
// the uncopied stretch begins. For ab\ncd, "ab" is appended at the backslash, then the newline,
// then "cd" at the closing quote.
void JsonCursor::ReadStringInto(std::string& out) {
  // At the opening quote.
  ++_pos;
  auto* s = reinterpret_cast<const unsigned char*>(_text.data());
  size_t n = _text.size(), run = _pos;
  for (;;) {
    if (_pos >= n) Fail("unterminated string");
    unsigned char c = s[_pos];
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++_pos;
      continue;
    }
    if (c == '"') {
      out.append(_text.data() + run, _pos - run);
      ++_pos;
      return;
    }
    if (c < 0x20) Fail("control character in a string");
    if (c >= 0x80) {
      size_t len = Utf8Length(s + _pos, n - _pos);
      if (!len) Fail("invalid UTF-8 in a string");
      // The checked bytes stay in the current run and are copied with it.
      _pos += len;
      continue;
    }
    // A backslash.
    out.append(_text.data() + run, _pos - run);
    if (_pos + 1 >= n) Fail("unterminated string");
    char e = _text[_pos + 1];
    _pos += 2;
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        auto hex4 = [&]() -> uint32_t {
          if (_pos + 4 > n) Fail("invalid \\u escape");
          uint32_t v = 0;
          for (int k = 0; k < 4; ++k) {
            char h = _text[_pos + k];
            v <<= 4;
            if (IsDigit(h))
              v |= h - '0';
            else if (h >= 'a' && h <= 'f')
              v |= h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
              v |= h - 'A' + 10;
            else
              Fail("invalid \\u escape");
          }
          _pos += 4;
          return v;
        };
        uint32_t cp = hex4();
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          if (_text.substr(_pos, 2) != "\\u") Fail("unpaired surrogate in a string");
          _pos += 2;
          uint32_t lo = hex4();
          if (lo < 0xDC00 || lo > 0xDFFF) Fail("unpaired surrogate in a string");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          Fail("unpaired surrogate in a string");
        }
        AppendUtf8(out, cp);
        break;
      }
      default: Fail("invalid escape in a string");
    }
    // The next stretch begins after the escape, so its raw characters are not copied.
    run = _pos;
  }
}

std::string JsonCursor::String() {
  if (Peek() != '"') Fail(std::string("expected a string, found ") + KindHere());
  std::string s;
  ReadStringInto(s);
  return s;
}

std::string_view JsonCursor::Key() {
  if (Peek() != '"') Fail("expected a member name");
  // Plain names (no escapes) are views into the text.
  size_t start = _pos + 1, i = start;
  while (i < _text.size() && _text[i] != '"' && _text[i] != '\\' && static_cast<unsigned char>(_text[i]) >= 0x20 &&
         static_cast<unsigned char>(_text[i]) < 0x80)
    ++i;
  // Any other stop (a backslash, a non-ASCII byte, a control character or the end) falls through
  // to the full reader, which starts again at the opening quote because the position has not
  // moved.
  if (i < _text.size() && _text[i] == '"') {
    _pos = i + 1;
    return _text.substr(start, i - start);
  }
  // A deque keeps earlier strings in place as it grows; views of them may still be on the path or
  // in use by a callback.
  auto& decoded = _escapedKeys.emplace_back();
  ReadStringInto(decoded);
  return decoded;
}

void JsonCursor::ForEachMember(const std::function<void(std::string_view)>& member) {
  if (Peek() != '{') Fail(std::string("expected an object, found ") + KindHere());
  ++_pos;
  if (Peek() == '}') {
    ++_pos;
    return;
  }
  for (;;) {
    auto key = Key();
    Expect(':');
    // The entry is there while the callback runs, so errors inside it name this member. A repeated
    // key is passed on each time it occurs.
    _path.push_back({key, 0, false});
    member(key);
    _path.pop_back();
    char c = Peek();
    if (c == ',') {
      ++_pos;
      // The loop then demands another name, so {"a":1,} is an error.
      continue;
    }
    if (c == '}') {
      ++_pos;
      return;
    }
    Fail("expected ',' or '}'");
  }
}

void JsonCursor::ForEachElement(const std::function<void(size_t)>& element) {
  if (Peek() != '[') Fail(std::string("expected an array, found ") + KindHere());
  ++_pos;
  if (Peek() == ']') {
    ++_pos;
    return;
  }
  for (size_t i = 0;; ++i) {
    // Indices start at 0 and show as [0] in error paths.
    _path.push_back({{}, i, true});
    element(i);
    _path.pop_back();
    char c = Peek();
    if (c == ',') {
      ++_pos;
      continue;
    }
    if (c == ']') {
      ++_pos;
      return;
    }
    Fail("expected ',' or ']'");
  }
}

void JsonCursor::SkipString() {
  std::string scratch;
  // Decodes the text just to apply the same checks as a string that is kept.
  ReadStringInto(scratch);
}

// Adds nothing to the path, so an error deep inside a skipped value names the member being
// skipped, with the exact byte.
void JsonCursor::Skip() {
  // Iterative, so deep nesting in an ignored member costs memory, not stack.
  std::vector<char> open;  // '{' or '['
  for (;;) {
    // An empty container is already a complete value, so it must go directly to the closing loop
    // below.
    bool closedEmpty = false;
    char c = Peek();
    if (c == '{' || c == '[') {
      ++_pos;
      char close = c == '{' ? '}' : ']';
      if (Peek() == close) {
        ++_pos;
        closedEmpty = true;
      } else {
        open.push_back(c);
        // The first key is consumed here, so each turn of the outer loop starts at a value.
        if (c == '{') {
          Key();
          Expect(':');
        }
        continue;
      }
    }
    if (!closedEmpty) {
      if (c == '"') {
        SkipString();
      } else if (c == 't' || c == 'f' || c == 'n') {
        std::string_view lit = c == 't' ? "true" : c == 'f' ? "false" : "null";
        if (_text.substr(_pos, lit.size()) != lit) Fail("invalid literal");
        _pos += lit.size();
      } else if (c == '-' || IsDigit(c)) {
        bool integral, negative;
        NumberToken(integral, negative);
      } else {
        Fail(std::string("expected a value, found ") + KindHere());
      }
    }
    // After a value: close containers or move to the next element.
    for (;;) {
      // Tested before anything else, so a bracket or comma belonging to the caller's container is
      // left alone. For {"a":[1,2]}, the ] after 2 pops the array, the } pops the object, and this
      // returns.
      if (open.empty()) return;
      char d = Peek();
      char close = open.back() == '{' ? '}' : ']';
      if (d == close) {
        ++_pos;
        open.pop_back();
        continue;
      }
      if (d != ',') Fail(std::string("expected ',' or '") + close + "'");
      ++_pos;
      // After a comma, objects have another key to consume before the value; arrays do not.
      if (open.back() == '{') {
        Key();
        Expect(':');
      }
      break;
    }
  }
}

void JsonCursor::Finish() {
  if (Peek() != 0) Fail("unexpected text after the value");
}

}  // namespace Code::MainMenu
