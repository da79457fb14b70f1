/*
 * Turns styled runs into positioned glyphs, bars and line extents. BreakLines does the wrapping
 * for both MeasureText and LayoutText, so a measured size agrees with the layout for the same
 * width and spacing. LayoutText then cuts what the overflow mode forbids, finds the top of the
 * block from the alignment, and walks down line by line, placing letters from left to right. Each
 * item keeps the index of its run, through which font size, face and colour are looked up again,
 * so the runs must stay unchanged during the call.
 */
#include "engine/app/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Item {
  char32_t cp;
  int run;
  // Already multiplied by the run's font size.
  float advance;
};

struct Line {
  std::vector<Item> items;
  // Stays 0 until a letter arrives, which BreakLines uses to spot empty lines.
  float size = 0;  // largest font size on the line
};

FaceStyle FaceOf(const TextRun& r) {
  return r.Bold && r.Italic ? FaceStyle::BoldItalic : r.Bold ? FaceStyle::Bold : r.Italic ? FaceStyle::Italic
                                                                                         : FaceStyle::Regular;
}

// Break opportunities (a no-break space is not one).
bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Leaves out trailing spaces, so a space hanging past the edge neither widens the text nor shifts
// centred and right-aligned lines.
float InkWidth(const Line& l) {
  size_t n = l.items.size();
  while (n > 0 && IsSpace(l.items[n - 1].cp)) --n;
  float w = 0;
  for (size_t i = 0; i < n; ++i) w += l.items[i].advance;
  return w;
}

// Splits the runs into lines, wrapping at maxWidth.
std::vector<Line> BreakLines(const FontAtlas& font, const std::vector<TextRun>& runs, float maxWidth) {
  std::vector<Line> lines(1);
  float width = 0;
  float lastSize = runs.empty() ? 0 : runs.front().Size;
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    const TextRun& run = runs[r];
    FaceStyle face = FaceOf(run);
    lastSize = run.Size;
    for (char32_t cp : DecodeUtf8(run.Text)) {
      if (cp == '\r') continue;
      if (cp == '\n') {
        // A blank line has no letters to give it a size, so it takes the run's; otherwise it would
        // have no height.
        if (lines.back().size == 0) lines.back().size = run.Size;
        lines.emplace_back();
        width = 0;
        continue;
      }
      float adv = font.Find(cp, face).Advance * run.Size;
      Line& cur = lines.back();
      // Spaces never cause a break, and an empty line takes its first letter however wide it is,
      // so narrow boxes still make progress. With advances of 1 and a width of 5, "ab cdef"
      // overflows at "e": "ab " stays, "cd" moves down, and "e" and "f" follow it.
      if (!IsSpace(cp) && width + adv > maxWidth + 1e-3f && !cur.items.empty()) {
        // Break after the last space on the line, or before this letter.
        size_t cutAt = cur.items.size();
        for (size_t i = cur.items.size(); i-- > 0;)
          if (IsSpace(cur.items[i].cp)) {
            cutAt = i + 1;
            break;
          }
        Line next;
        next.items.assign(cur.items.begin() + static_cast<long>(cutAt), cur.items.end());
        cur.items.resize(cutAt);
        // Worked out afresh, since the largest letters may be among those that moved to the next
        // line.
        cur.size = 0;
        for (auto& it : cur.items) cur.size = std::max(cur.size, runs[it.run].Size);
        width = 0;
        for (auto& it : next.items) {
          width += it.advance;
          next.size = std::max(next.size, runs[it.run].Size);
        }
        lines.push_back(std::move(next));
      }
      lines.back().items.push_back({cp, r, adv});
      lines.back().size = std::max(lines.back().size, run.Size);
      width += adv;
    }
  }
  // Covers empty text and text that ends in a line break.
  if (lines.back().size == 0) lines.back().size = lastSize;
  return lines;
}

float LineAdvance(const FontAtlas& font, const Line& l, float spacing) { return l.size * font.LineHeight() * spacing; }

}  // namespace

Vec2 MeasureText(const FontAtlas& font, const std::vector<TextRun>& runs, float maxWidth, float lineSpacing) {
  // Written as a negation so that NaN means no wrapping, as zero and negative widths do.
  if (!(maxWidth > 0)) maxWidth = std::numeric_limits<float>::infinity();
  auto lines = BreakLines(font, runs, maxWidth);
  Vec2 size;
  for (auto& l : lines) {
    size.x = std::max(size.x, InkWidth(l));
    size.y += LineAdvance(font, l, lineSpacing);
  }
  return size;
}

TextLayoutResult LayoutText(const FontAtlas& font, const std::vector<TextRun>& runs, const TextBox& box) {
  TextLayoutResult out;
  float wrapAt = box.Wrap && box.Width > 0 ? box.Width : std::numeric_limits<float>::infinity();
  std::vector<Line> lines = BreakLines(font, runs, wrapAt);
  for (auto& l : lines) {
    out.Size.x = std::max(out.Size.x, InkWidth(l));
    out.Size.y += LineAdvance(font, l, box.LineSpacing);
  }
  out.Clip = box.Overflow == TextOverflow::Masking;

  bool cuts = box.Overflow == TextOverflow::Truncate || box.Overflow == TextOverflow::Ellipsis;
  if (cuts) {
    // Lines that do not fit the height go.
    float h = 0;
    size_t keep = 0;
    for (; keep < lines.size(); ++keep) {
      float a = LineAdvance(font, lines[keep], box.LineSpacing);
      // Stops at the first line that doesn't fit, even if a smaller one follows. If the first is
      // too tall, no lines remain.
      if (h + a > box.Height + 0.01f) break;
      h += a;
    }
    bool droppedLines = keep < lines.size();
    lines.resize(keep);
    // Letters past the width go (only lines that were not wrapped can be too wide).
    bool cutLetters = false;
    for (auto& l : lines)
      while (!l.items.empty() && InkWidth(l) > box.Width + 0.01f) {
        l.items.pop_back();
        cutLetters = true;
      }
    out.Cut = droppedLines || cutLetters;
    if (out.Cut && box.Overflow == TextOverflow::Ellipsis && !lines.empty()) {
      Line& last = lines.back();
      // The dots take the font and colour of the last letter kept before trimming.
      int run = last.items.empty() ? 0 : last.items.back().run;
      float size = runs.empty() ? 0 : runs[run].Size;
      float dots = font.Find(0x2026, runs.empty() ? FaceStyle::Regular : FaceOf(runs[run])).Advance * size;
      // Trailing spaces need their own test because InkWidth ignores them. With advances of 1 and
      // a width of 5, "ab cd" loses its "d" and ends as "ab c…".
      while (!last.items.empty() && (InkWidth(last) + dots > box.Width + 0.01f || IsSpace(last.items.back().cp)))
        last.items.pop_back();
      if (!runs.empty()) last.items.push_back({0x2026, run, dots});
    }
  }

  float total = 0;
  for (auto& l : lines) total += LineAdvance(font, l, box.LineSpacing);
  int a = static_cast<int>(box.Alignment);
  // For example, 5 gives row 1 and col 2: middle right.
  int row = a / 3, col = a % 3;  // row: 0 upper, 1 middle, 2 lower; col: 0 left, 1 centre, 2 right
  // y points up, so this is the block's upper edge. In a box 100 high, 40 of centred text starts
  // at 70 and ends at 30; text taller than the box sticks out equally at both ends.
  float top = row == 0 ? box.Height : row == 1 ? (box.Height + total) * 0.5f : total;

  for (auto& l : lines) {
    float adv = LineAdvance(font, l, box.LineSpacing);
    // Half of the line's spare height goes above the letters and half below. Tight spacing makes
    // it negative, and lines may overlap.
    float lead = (adv - l.size * (font.Ascent() + font.Descent())) * 0.5f;
    float baseline = top - lead - l.size * font.Ascent();
    top -= adv;
    float w = InkWidth(l);
    float x = col == 0 ? 0 : col == 1 ? (box.Width - w) * 0.5f : box.Width - w;
    out.Lines.push_back({baseline, x, x + w});
    // Underline and strike-through bars, one per styled stretch.
    auto bar = [&](float x0, float x1, const TextRun& run, float y) {
      // The bar is 0.07 of the font size thick: at size 20 an underline is 1.4 units, centred 2.4
      // below the baseline.
      out.Bars.push_back(Rect::MinMax(x0, baseline + y * run.Size - 0.035f * run.Size, x1,
                                      baseline + y * run.Size + 0.035f * run.Size));
      // The box's alpha still applies to coloured runs, so fading a label fades all of its text.
      Color c = run.Color ? Color{run.Color->r, run.Color->g, run.Color->b, run.Color->a * box.Color.a} : box.Color;
      out.BarColors.push_back(c);
    };
    for (auto& it : l.items) {
      const TextRun& run = runs[it.run];
      const Glyph& g = font.Find(it.cp, FaceOf(run));
      if (g.Visible) {
        PlacedGlyph p;
        p.CodePoint = it.cp;
        p.Min = {x + g.X0 * run.Size, baseline + g.Y0 * run.Size};
        p.Max = {x + g.X1 * run.Size, baseline + g.Y1 * run.Size};
        p.Uv0 = g.Uv0;
        p.Uv1 = g.Uv1;
        p.Color = run.Color ? Color{run.Color->r, run.Color->g, run.Color->b, run.Color->a * box.Color.a} : box.Color;
        out.Glyphs.push_back(p);
      }
      // Drawn for each character over its full advance, spaces included, so neighbouring pieces
      // meet without gaps.
      if (run.Underline) bar(x, x + it.advance, run, -0.12f);
      if (run.Strikethrough) bar(x, x + it.advance, run, 0.30f);
      x += it.advance;
    }
  }
  return out;
}

}  // namespace engine
