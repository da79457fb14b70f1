/*
 * Interprets rich-text tags and estimates how much room a label needs. TagLengthAt decides what
 * counts as a tag, and both StripTags and Runs rely on it, so the measured text and the styled
 * pieces agree on which characters are visible. Sizes flow from PlainText through MeasuredSize to
 * the installed measurer, or to DefaultMeasure when none is set. Setters that affect the measured
 * size mark the layout dirty.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// One measurer is shared by all labels; as a local static it is constructed on first use, whatever
// the start-up order of other globals.
Text::Measurer& CurrentMeasurer() {
  static Text::Measurer m;
  return m;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The casts to unsigned char matter because std::tolower is undefined for negative values, which
  // bytes of UTF-8 text can be where char is signed.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view Unquote(std::string_view v) {
  // Only a matching pair is removed; a single quote character on its own stays, hence the length
  // check.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return 10 + c - 'a';
  return -1;
}

// Splits plain text into lines, wrapping words at maxWidth with glyphs of width w.
Vec2 DefaultMeasure(const Text& t, std::string_view plain, float maxWidth) {
  // At font size 32 a glyph is 16 wide, so a box 100 wide holds 6 characters per line. An infinite
  // or non-positive width turns wrapping off.
  float glyph = t.FontSize() * 0.5f;
  float lineHeight = t.FontSize() * 1.2f * t.LineSpacing();
  bool wrap = t.WordWrap() && std::isfinite(maxWidth) && maxWidth > 0;
  size_t perLine = wrap ? std::max<size_t>(1, static_cast<size_t>(maxWidth / glyph)) : std::numeric_limits<size_t>::max();
  size_t lines = 0, widest = 0;
  size_t start = 0;
  while (true) {
    // Each newline starts another line even if nothing follows it: "a\n" counts as two lines, and
    // an empty string as one.
    size_t nl = plain.find('\n', start);
    std::string_view line = plain.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    size_t len = Utf8Length(line);
    if (!wrap || len <= perLine) {
      ++lines;
      widest = std::max(widest, len);
    } else {
      // Greedy word wrap on spaces; a word longer than a line is cut.
      size_t cur = 0;
      size_t pos = 0;
      while (pos < line.size()) {
        size_t sp = line.find(' ', pos);
        std::string_view word = line.substr(pos, sp == std::string_view::npos ? std::string_view::npos : sp - pos);
        size_t wl = Utf8Length(word);
        // The extra 1 is the space before the word, not needed at the start of a line. With 9 per
        // line, "hello big world" fills 5 + 1 + 3 = 9, then "world" would need 15 and moves to a
        // second line.
        size_t need = cur == 0 ? wl : cur + 1 + wl;
        if (need <= perLine) {
          cur = need;
        } else {
          if (cur > 0) {
            ++lines;
            widest = std::max(widest, cur);
          }
          // A word of 12 characters with 5 per line gives two full lines and leaves 2 characters
          // in cur, where the next word may join them.
          while (wl > perLine) {
            ++lines;
            // Plain assignment is enough, since no line counted while wrapping is wider than
            // perLine.
            widest = perLine;
            wl -= perLine;
          }
          cur = wl;
        }
        if (sp == std::string_view::npos) break;
        pos = sp + 1;
      }
      // The line still being filled has not been counted yet.
      ++lines;
      widest = std::max(widest, cur);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return {static_cast<float>(widest) * glyph, static_cast<float>(lines) * lineHeight};
}
}  // namespace

size_t Utf8Length(std::string_view s) {
  // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
  // such as é counts once. The input is not validated.
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

size_t Text::TagLengthAt(std::string_view text, size_t pos) {
  if (pos >= text.size() || text[pos] != '<') return 0;
  size_t gt = text.find('>', pos + 1);
  if (gt == std::string_view::npos) return 0;
  std::string_view inner = text.substr(pos + 1, gt - pos - 1);
  // A second '<' before the '>' means this one is plain text. In "<3 <b>" the first '<' is
  // rejected here, and the real tag is found when the scan reaches it.
  if (inner.empty() || inner.find('<') != std::string_view::npos) return 0;
  size_t len = gt - pos + 1;
  if (inner[0] == '/') {
    std::string_view name = inner.substr(1);
    for (const char* n : {"b", "i", "u", "s", "color", "size"})
      if (EqualsNoCase(name, n)) return len;
    return 0;
  }
  // Only the name is checked, along with the value not being empty: "<color=red>" gives 11 and
  // "<color=>" gives 0. A value that cannot be parsed still makes a tag, so it is hidden from the
  // reader and Runs has to cope with it.
  size_t eq = inner.find('=');
  std::string_view name = inner.substr(0, eq);
  if (eq == std::string_view::npos) {
    for (const char* n : {"b", "i", "u", "s"})
      if (EqualsNoCase(name, n)) return len;
    return 0;
  }
  if (eq + 1 >= inner.size()) return 0;
  if (EqualsNoCase(name, "color") || EqualsNoCase(name, "size")) return len;
  return 0;
}

std::string Text::StripTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (size_t n = TagLengthAt(text, i)) {
      i += n;
      continue;
    }
    // Advances by one byte only, so a tag that begins inside rejected text is still found.
    out.push_back(text[i++]);
  }
  return out;
}

std::optional<engine::Color> Text::ParseColor(std::string_view value) {
  value = Unquote(value);
  if (!value.empty() && value[0] == '#') {
    std::string_view hex = value.substr(1);
    int d[8];
    for (size_t i = 0; i < hex.size(); ++i) {
      // The index test comes first, so a ninth digit ends parsing before anything is written past
      // d.
      if (i >= 8 || (d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
    }
    // Two digits make one byte: "80" is 128 / 255, about 0.5. A single digit stands for itself
    // doubled, as 8 * 17 = 136 = 0x88.
    auto pair = [&](int i) { return (d[i] * 16 + d[i + 1]) / 255.f; };
    auto single = [&](int i) { return (d[i] * 17) / 255.f; };
    switch (hex.size()) {
      case 3: return engine::Color{single(0), single(1), single(2), 1};
      case 4: return engine::Color{single(0), single(1), single(2), single(3)};
      case 6: return engine::Color{pair(0), pair(2), pair(4), 1};
      case 8: return engine::Color{pair(0), pair(2), pair(4), pair(6)};
      default: return std::nullopt;
    }
  }
  struct Named {
    const char* name;
    engine::Color color;
  };
  static const Named names[] = {
      {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},       {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},          {"yellow", {1, 1, 0, 1}},
      {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},        {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}},
      {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"lime", {0, 1, 0, 1}},   {"clear", {0, 0, 0, 0}},
  };
  for (auto& n : names)
    if (EqualsNoCase(value, n.name)) return n.color;
  return std::nullopt;
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  UISystem::MarkLayoutDirty();
}

std::string Text::PlainText() const { return _richText ? StripTags(_text) : _text; }

std::vector<TextRun> Text::Runs() const {
  std::vector<TextRun> runs;
  bool baseBold = _fontStyle == engine::FontStyle::Bold || _fontStyle == engine::FontStyle::BoldItalic;
  bool baseItalic = _fontStyle == engine::FontStyle::Italic || _fontStyle == engine::FontStyle::BoldItalic;
  // With rich text off there is exactly one run, even for empty text; with it on, empty pieces are
  // dropped and the result can be empty.
  if (!_richText) {
    runs.push_back({_text, baseBold, baseItalic, false, false, std::nullopt, _fontSize});
    return runs;
  }
  // Counters rather than flags let tags nest: after "<b><b></b>" the text is still bold. Colours
  // and sizes are stacks, so a closing tag returns to the enclosing value.
  int bold = 0, italic = 0, underline = 0, strike = 0;
  std::vector<std::optional<engine::Color>> colors;
  std::vector<float> sizes;
  TextRun cur;
  auto style = [&] {
    TextRun r;
    r.Bold = baseBold || bold > 0;
    r.Italic = baseItalic || italic > 0;
    r.Underline = underline > 0;
    r.Strikethrough = strike > 0;
    if (!colors.empty()) r.Color = colors.back();
    r.Size = sizes.empty() ? _fontSize : sizes.back();
    return r;
  };
  auto flush = [&] {
    if (!cur.Text.empty()) runs.push_back(cur);
    cur = style();
  };
  cur = style();
  std::string_view t = _text;
  for (size_t i = 0; i < t.size();) {
    size_t n = TagLengthAt(t, i);
    if (!n) {
      cur.Text.push_back(t[i++]);
      continue;
    }
    std::string_view inner = t.substr(i + 1, n - 2);
    i += n;
    // The text so far must be stored before the counters and stacks change, as it belongs to the
    // old style; cur takes the new style at the end of the loop body. "a<b>b</b>c" gives three
    // runs.
    flush();
    bool closing = inner[0] == '/';
    std::string_view name = closing ? inner.substr(1) : inner.substr(0, inner.find('='));
    // A stray closing tag stops at zero, so it cannot cancel a later opening one.
    auto bump = [&](int& c) { c = closing ? std::max(0, c - 1) : c + 1; };
    if (EqualsNoCase(name, "b")) bump(bold);
    else if (EqualsNoCase(name, "i")) bump(italic);
    else if (EqualsNoCase(name, "u")) bump(underline);
    else if (EqualsNoCase(name, "s")) bump(strike);
    else if (EqualsNoCase(name, "color")) {
      if (closing) {
        if (!colors.empty()) colors.pop_back();
      } else {
        // An unknown colour keeps the one in force.
        auto c = ParseColor(inner.substr(inner.find('=') + 1));
        // Something is pushed even for an unknown colour, so that its closing tag pops this entry
        // and not the enclosing one.
        colors.push_back(c ? c : (colors.empty() ? std::nullopt : colors.back()));
      }
    } else if (EqualsNoCase(name, "size")) {
      if (closing) {
        if (!sizes.empty()) sizes.pop_back();
      } else {
        std::string_view v = Unquote(inner.substr(inner.find('=') + 1));
        // Relative sizes build on the enclosing size: from 32, "+10" gives 42, "-8" gives 24 and
        // "50%" gives 16. A percent sign wins over a leading sign.
        float base = sizes.empty() ? _fontSize : sizes.back();
        bool rel = !v.empty() && (v[0] == '+' || v[0] == '-');
        bool pct = !v.empty() && v.back() == '%';
        // std::from_chars does not accept a leading plus, so it is cut off; a minus is kept and
        // parsed as part of the number.
        std::string_view num = v.substr(rel && v[0] == '+' ? 1 : 0);
        if (pct) num.remove_suffix(1);
        if (num.size() > 2 && EqualsNoCase(num.substr(num.size() - 2), "px")) num.remove_suffix(2);
        float f = 0;
        auto res = std::from_chars(num.data(), num.data() + num.size(), f);
        // An unreadable number leaves the size as it was: 100 percent, an offset of 0, or the
        // enclosing size itself.
        if (res.ec != std::errc() || !std::isfinite(f)) f = pct ? 100.f : (rel ? 0.f : base);
        sizes.push_back(pct ? base * f / 100.f : (rel ? base + f : f));
      }
    }
    cur = style();
  }
  flush();
  return runs;
}

void Text::SetFontSize(float s) {
  // Negative and non-finite sizes become 0.
  s = std::isfinite(s) ? std::max(s, 0.f) : 0.f;
  if (s == _fontSize) return;
  _fontSize = s;
  UISystem::MarkLayoutDirty();
}
void Text::SetFont(std::string name) {
  _font = std::move(name);
  UISystem::MarkLayoutDirty();
}
void Text::SetFontStyle(engine::FontStyle s) {
  _fontStyle = s;
  UISystem::MarkLayoutDirty();
}
// Alignment and overflow play no part in DefaultMeasure, so neither of these setters asks for a
// layout pass.
void Text::SetAlignment(TextAnchor a) { _alignment = a; }
void Text::SetOverflow(TextOverflow o) { _overflow = o; }
void Text::SetWordWrap(bool w) {
  _wordWrap = w;
  UISystem::MarkLayoutDirty();
}
void Text::SetRichText(bool r) {
  _richText = r;
  UISystem::MarkLayoutDirty();
}
void Text::SetLineSpacing(float s) {
  _lineSpacing = std::isfinite(s) ? s : 1.f;
  UISystem::MarkLayoutDirty();
}

void Text::SetMeasurer(Measurer m) { CurrentMeasurer() = std::move(m); }

Vec2 Text::MeasuredSize(float maxWidth) const {
  std::string plain = PlainText();
  auto& m = CurrentMeasurer();
  return m ? m(*this, plain, maxWidth) : DefaultMeasure(*this, plain, maxWidth);
}

float Text::PreferredWidth() const { return MeasuredSize(std::numeric_limits<float>::infinity()).x; }

float Text::PreferredHeight() const {
  RectTransform* r = RectTransform::Of(GetSceneObject());
  // The height depends on the width the rect has now, so layout must settle widths before it asks
  // for heights. Without a rect the text is measured unwrapped.
  float width = r ? r->Size().x : std::numeric_limits<float>::infinity();
  return MeasuredSize(width).y;
}

}  // namespace engine
