// Lays out a label's styled runs with a font atlas: UTF-8 decoding, word wrapping at
// spaces (a word longer than the line is broken between letters), hard line breaks,
// the nine alignments, line spacing and the overflow modes (Overflow draws
// everything; Truncate drops the lines that do not fit the box's height and, without
// wrapping, the letters past its width; Ellipsis does the same and ends the last
// kept line with "…"; Masking draws everything clipped to the box).
// Coordinates are the box's own: origin at its bottom-left corner, y up, in the
// label's units (font sizes are in the same units).
#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine {

struct TextBox {
  float Width = 0, Height = 0;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  bool Wrap = true;
  TextOverflow Overflow = TextOverflow::Overflow;
  float LineSpacing = 1;
  engine::Color Color = engine::Color::White();  // runs without a colour tag take it
};

struct PlacedGlyph {
  char32_t CodePoint = 0;
  Vec2 Min, Max;  // the quad
  Vec2 Uv0, Uv1;
  engine::Color Color;
};

struct PlacedLine {
  float Baseline = 0;
  float X0 = 0, X1 = 0;  // ink extent along the line (trailing spaces left out)
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> Glyphs;       // visible glyphs only
  std::vector<Rect> Bars;                // underlines and strike-throughs
  std::vector<engine::Color> BarColors;
  std::vector<PlacedLine> Lines;
  Vec2 Size;  // widest line, height of all lines (before overflow cuts)
  bool Clip = false;  // Masking: clip to the box
  bool Cut = false;   // lines or letters were left out
};

TextLayoutResult LayoutText(const FontAtlas& font, const std::vector<TextRun>& runs, const TextBox& box);
// Width of the widest line and height of all lines, wrapped at maxWidth (infinite: no wrapping).
Vec2 MeasureText(const FontAtlas& font, const std::vector<TextRun>& runs, float maxWidth, float lineSpacing = 1);

}  // namespace engine
