// What the UI would draw, checked headless: UTF-8 decoding, the font's text layout
// (wrapping, alignment, overflow, rich-text runs) and the 2D commands the painter
// makes from the UI tree (sprites, fills, raw images, masks, canvas-group alpha).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/TextLayout.h"
#include "engine/app/UiPainter.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Broken input costs one U+FFFD per bad byte, not one per sequence: the overlong slash gives two
// and the surrogate half three. Decoding then picks up at the next byte, so the "z" after a stray
// byte survives.
TEST(Utf8DecodeTest, DecodesAccentsAndReplacesBrokenSequences) {
  struct Case {
    const char* name;
    std::string in;
    std::u32string want;
  };
  // A hex escape takes in every hex digit that follows it, so the letter after \x80 has to be one
  // like "z". The accented literals count on the compiler storing narrow strings as UTF-8.
  const Case cases[] = {
      {"ascii", "Moto", U"Moto"},
      {"portuguese accents", "Ação é não", U"A\u00e7\u00e3o \u00e9 n\u00e3o"},
      {"three-byte ellipsis and euro", "\xe2\x80\xa6\xe2\x82\xac", U"\u2026\u20ac"},
      {"four-byte", "\xf0\x9f\x8f\x8d", U"\U0001F3CD"},
      {"stray continuation byte", "a\x80z", U"a\uFFFDz"},
      {"truncated at the end", "n\xc3", U"n\uFFFD"},
      {"overlong slash", "\xc0\xaf", U"\uFFFD\uFFFD"},
      {"surrogate half", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.want) << c.name;
}

// Needs no engine or scene: layout works from a font, a list of runs and a box alone.
class TextLayoutTest : public ::testing::Test {
 protected:
  // Skipping in SetUp also keeps the test body from running, so the tests can dereference _font
  // without a check.
  void SetUp() override {
    _font = FontAtlas::Default();
    if (!_font) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  // One run with every style flag off. The string isn't parsed, so tags in it would be laid out as
  // ordinary letters.
  static std::vector<TextRun> Plain(const std::string& s, float size = 20) {
    return {TextRun{s, false, false, false, false, std::nullopt, size}};
  }
  // Borrows a Text component outside any scene to parse the tags. The runs are returned by value
  // because the component is gone when this returns.
  static std::vector<TextRun> Rich(const std::string& s, float size = 20) {
    Text t;
    t.SetFontSize(size);
    t.SetText(s);
    return t.Runs();
  }
  std::shared_ptr<FontAtlas> _font;
};

TEST_F(TextLayoutTest, EveryPortugueseLetterHasItsOwnGlyph) {
  for (char32_t c : DecodeUtf8("ãõçéêáàâíóôúüÃÕÇÉÊÁÀÂÍÓÔÚ…–—“”€")) {
    EXPECT_TRUE(_font->Has(c)) << static_cast<unsigned>(c);
  }
  // An accented letter is not drawn as its bare letter nor as the missing-glyph '?'.
  const Glyph& a = _font->Find(U'a', FaceStyle::Regular);
  // The left edge of a glyph's place in the atlas serves as its identity here: a different Uv0.x
  // means a different picture.
  const Glyph& atilde = _font->Find(U'\u00e3', FaceStyle::Regular);
  const Glyph& q = _font->Find(U'?', FaceStyle::Regular);
  EXPECT_NE(atilde.Uv0.x, a.Uv0.x);
  EXPECT_NE(atilde.Uv0.x, q.Uv0.x);
  EXPECT_GT(atilde.Y1, a.Y1) << "the tilde rises above the letter";
  // Find returns a reference even for a character the font lacks, so a caller that needs to tell
  // the difference must ask Has first.
  EXPECT_EQ(_font->Find(U'\u4e2d', FaceStyle::Regular).Uv0.x, q.Uv0.x) << "no glyph: drawn as '?'";
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
  TextBox box;
  box.Width = 120;
  box.Height = 500;
  auto r = LayoutText(*_font, Plain("uma moto muito rápida na cidade"), box);
  ASSERT_GE(r.Lines.size(), 3u);
  // The half unit of slack allows for rounding in the summed advances.
  for (auto& l : r.Lines) EXPECT_LE(l.X1, 120.5f);
  // Y grows upwards, so each later line has a smaller baseline.
  for (size_t i = 1; i < r.Lines.size(); ++i) EXPECT_LT(r.Lines[i].Baseline, r.Lines[i - 1].Baseline);

  auto word = LayoutText(*_font, Plain("Paralelepípedoparalelepípedo"), box);
  EXPECT_GE(word.Lines.size(), 2u) << "a word wider than the line is broken";

  // The box keeps its width of 120, so the line is expected to run past the edge. Wrapping stays
  // off for the hard-break check below too: a newline splits the text regardless.
  box.Wrap = false;
  auto oneLine = LayoutText(*_font, Plain("uma moto muito rápida na cidade"), box);
  EXPECT_EQ(oneLine.Lines.size(), 1u);
  EXPECT_GT(oneLine.Lines[0].X1, 120.f);

  // Splits into "a", "b", an empty line and "c".
  auto breaks = LayoutText(*_font, Plain("a\nb\n\nc"), box);
  EXPECT_EQ(breaks.Lines.size(), 4u) << "hard breaks, an empty line included";
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
  struct Case {
    TextAnchor a;
    float wantX;  // where the ink starts, as a share of the free width
    int row;      // 0 top, 1 middle, 2 bottom
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 0.5f, 0}, {TextAnchor::UpperRight, 1, 0},
      {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 0.5f, 1}, {TextAnchor::LowerRight, 1, 2},
  };
  for (const Case& c : cases) {
    TextBox box;
    box.Width = 400;
    box.Height = 200;
    box.Alignment = c.a;
    auto r = LayoutText(*_font, Plain("Moto"), box);
    ASSERT_EQ(r.Lines.size(), 1u);
    float free = 400 - (r.Lines[0].X1 - r.Lines[0].X0);
    EXPECT_NEAR(r.Lines[0].X0, free * c.wantX, 0.5f) << static_cast<int>(c.a);
    float top = 0, bottom = 1e9f;
    // Finds the highest and lowest ink over all glyphs. The starting values are chosen so that the
    // first glyph replaces both.
    for (auto& g : r.Glyphs) top = std::max(top, g.Max.y), bottom = std::min(bottom, g.Min.y);
    // The box runs from 0 at the bottom to 200 at the top, so a top row must have ink above 180
    // and a bottom row ink below 20. The middle gets 8 units of slack because ink isn't evenly
    // spread around the line's centre.
    if (c.row == 0) {
      EXPECT_GT(top, 180.f);
    } else if (c.row == 1) {
      EXPECT_NEAR((top + bottom) / 2, 100.f, 8.f);
    } else {
      EXPECT_LT(bottom, 20.f);
    }
  }
}

TEST_F(TextLayoutTest, OverflowModesCutOrClip) {
  TextBox box;
  box.Width = 200;
  box.Height = 30;  // one line of 20-unit text
  const std::string text = "primeira linha\nsegunda linha\nterceira linha";
  box.Overflow = TextOverflow::Overflow;
  auto all = LayoutText(*_font, Plain(text), box);
  EXPECT_EQ(all.Lines.size(), 3u);
  EXPECT_FALSE(all.Clip);

  // Whole lines that don't fit are dropped and Cut records it, with no mark left in the text
  // itself.
  box.Overflow = TextOverflow::Truncate;
  auto cut = LayoutText(*_font, Plain(text), box);
  EXPECT_EQ(cut.Lines.size(), 1u);
  EXPECT_TRUE(cut.Cut);
  EXPECT_NE(cut.Glyphs.back().CodePoint, U'\u2026');

  box.Overflow = TextOverflow::Ellipsis;
  auto dots = LayoutText(*_font, Plain(text), box);
  ASSERT_EQ(dots.Lines.size(), 1u);
  EXPECT_EQ(dots.Glyphs.back().CodePoint, U'\u2026');

  // Now the width is the limit instead of the height. The ellipsis has to fit inside the 60 units
  // as well, so letters give way to make room for it.
  box.Wrap = false;
  box.Width = 60;
  auto narrow = LayoutText(*_font, Plain("velocidade máxima"), box);
  EXPECT_EQ(narrow.Glyphs.back().CodePoint, U'\u2026');
  EXPECT_LE(narrow.Lines[0].X1, 60.5f);

  // Masking only raises the Clip flag here; the cutting is left to whoever draws the result.
  box.Overflow = TextOverflow::Masking;
  EXPECT_TRUE(LayoutText(*_font, Plain(text), box).Clip);

  box.Overflow = TextOverflow::Ellipsis;
  // The ellipsis is left out too, so code that reads the last glyph must first check that there is
  // one.
  box.Height = 5;  // not even one line fits
  EXPECT_TRUE(LayoutText(*_font, Plain(text), box).Glyphs.empty());
}

TEST_F(TextLayoutTest, RichTextRunsChangeColourFaceAndSize) {
  TextBox box;
  box.Width = 1000;
  box.Height = 100;
  // The half alpha shows which part of the colour a tag replaces: red, green and blue change, the
  // label's alpha stays.
  box.Color = {1, 1, 1, 0.5f};
  // Five letters with no spaces, so the glyph index matches the order of the tags: plain, red,
  // bold, italic, large.
  auto r = LayoutText(*_font, Rich("a<color=red>a</color><b>a</b><i>a</i><size=40>a</size>"), box);
  ASSERT_EQ(r.Glyphs.size(), 5u);
  EXPECT_EQ(r.Glyphs[0].Color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(r.Glyphs[1].Color, (Color{1, 0, 0, 0.5f})) << "tag colour, label alpha";
  EXPECT_NE(r.Glyphs[2].Uv0.x, r.Glyphs[0].Uv0.x) << "bold comes from the bold face";
  EXPECT_NE(r.Glyphs[3].Uv0.x, r.Glyphs[0].Uv0.x) << "italic comes from the oblique face";
  EXPECT_NE(r.Glyphs[3].Uv0.x, r.Glyphs[2].Uv0.x);
  float h0 = r.Glyphs[0].Max.y - r.Glyphs[0].Min.y, h4 = r.Glyphs[4].Max.y - r.Glyphs[4].Min.y;
  // Size 40 against the default 20 of Rich, so twice the height.
  EXPECT_NEAR(h4 / h0, 2.f, 0.1f);
  EXPECT_EQ(r.Glyphs[4].Uv0.x, r.Glyphs[0].Uv0.x) << "one atlas draws every size";

  auto bars = LayoutText(*_font, Rich("<u>sub</u> <s>ris</s>"), box);
  // One bar per letter: three underlines for "sub" and three strikes for "ris". The plain space
  // between them has none.
  EXPECT_EQ(bars.Bars.size(), 6u);
}

TEST_F(TextLayoutTest, MeasuringMatchesTheLayout) {
  auto runs = Plain("Velocidade: 120 km/h");
  // A width of 0 means no wrapping, so the text is measured as a single line.
  Vec2 m = MeasureText(*_font, runs, 0);
  TextBox box;
  box.Width = 1000;
  box.Height = 100;
  auto r = LayoutText(*_font, runs, box);
  // The line starts at x = 0, so its right end is also its width.
  EXPECT_NEAR(m.x, r.Lines[0].X1, 0.01f);
  // LineHeight is given per unit of font size, hence the factor of 20.
  EXPECT_NEAR(m.y, _font->LineHeight() * 20, 0.01f);
  // Limited to 80 the text wraps: no wider than the limit, but taller than the single line.
  Vec2 wrapped = MeasureText(*_font, runs, 80);
  EXPECT_LE(wrapped.x, 80.5f);
  EXPECT_GT(wrapped.y, m.y);
}

// The painter walks the live scene, so unlike the layout tests these need the engine. Each test
// builds a canvas, runs a frame, then inspects the commands, vertices and indices of the list.
// Coordinates are in screen pixels with the centre at x = 960.
class UiPainterTest : public testing_support::EngineTest {
 protected:
  // Starts from an empty list each time, so two calls never add up and a test can paint again
  // after changing a property.
  DrawList2D Paint() {
    DrawList2D list;
    UiPainter::Paint(list);
    return list;
  }
  // The bounding box of a command's vertices.
  static Rect Bounds(const DrawList2D& l, const DrawCommand2D& c) {
    // Starts inside out so that the first vertex sets all four sides.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Goes through the indices because the vertex array is shared by all commands of the list.
    for (std::uint32_t i = c.FirstIndex; i < c.FirstIndex + c.IndexCount; ++i) {
      Vec2 p = l.Vertices()[l.Indices()[i]].Position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
  }
  // Area covered by a command's triangles.
  static float Area(const DrawList2D& l, const DrawCommand2D& c) {
    float a = 0;
    for (std::uint32_t i = c.FirstIndex; i + 2 < c.FirstIndex + c.IndexCount; i += 3) {
      Vec2 p = l.Vertices()[l.Indices()[i]].Position, q = l.Vertices()[l.Indices()[i + 1]].Position,
           r = l.Vertices()[l.Indices()[i + 2]].Position;
      // Half the cross product of two edges. The corners (0,0), (100,0), (100,100) give 10000 / 2
      // = 5000. Taking the absolute value per triangle makes winding irrelevant, but overlapping
      // triangles are counted twice.
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
  }
};

TEST_F(UiPainterTest, ImagesDrawTheirSpriteFromTheAtlasInTheirColour) {
  auto& canvas = uitest::MakeCanvas();
  auto& img = uitest::MakeImage("Panel", canvas, {0, 0}, {200, 100});
  img.SetSprite("UISprite");
  img.SetColor({0.2f, 0.4f, 0.6f, 1});
  auto& plain = uitest::MakeImage("Plain", canvas, {300, 0}, {50, 50});
  (void)plain;
  Frames(1);
  DrawList2D l = Paint();
  // The two images can't share a command because their textures differ.
  ASSERT_EQ(l.Commands().size(), 2u);
  EXPECT_EQ(l.Commands()[0].Texture, SpriteAtlas::kTextureName);
  EXPECT_EQ(l.Commands()[1].Texture, "") << "no sprite: a plain rectangle";
  Rect b = Bounds(l, l.Commands()[0]);
  // 200 wide around x = 960, so the left edge is at 860.
  EXPECT_FLOAT_EQ(b.X, 860);
  EXPECT_FLOAT_EQ(b.Width, 200);
  EXPECT_EQ(l.Vertices()[0].Tint, (Color{0.2f, 0.4f, 0.6f, 1}));
  auto frame = SpriteAtlas::Find("UISprite");
  ASSERT_TRUE(frame);
  EXPECT_EQ(l.Vertices()[0].Uv, frame->Uv0);
  auto tex = Textures::Find(SpriteAtlas::kTextureName);
  ASSERT_TRUE(tex);
  // The sprite's middle must be white: the image colour is multiplied in as a tint, and any other
  // texel would alter it.
  Vec2 mid = (frame->Uv0 + frame->Uv1) * 0.5f;
  EXPECT_EQ(tex->GetPixel(static_cast<int>(mid.x * tex->Width()), static_cast<int>(mid.y * tex->Height())),
            Color::White());
}

TEST_F(UiPainterTest, AnUnknownSpriteIsAPlainRectangleAndWarnsOnce) {
  auto& canvas = uitest::MakeCanvas();
  uitest::MakeImage("A", canvas).SetSprite("NoSuchSprite");
  uitest::MakeImage("B", canvas, {200, 0}).SetSprite("NoSuchSprite");
  Frames(1);
  DrawList2D l = Paint();
  // Painted a second time only to see whether the warning comes back.
  Paint();
  ASSERT_EQ(l.Commands().size(), 1u);
  EXPECT_EQ(l.Commands()[0].Texture, "");
  // Both rectangles have the same empty texture, so they are merged into one command: two quads of
  // six indices.
  EXPECT_EQ(l.Commands()[0].IndexCount, 12u);
  int warnings = 0;
  // Adds 1 for each logged line that mentions the sprite, whatever its level.
  for (auto& line : Logged()) warnings += line.message.find("NoSuchSprite") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(UiPainterTest, FilledImagesCoverTheirFillAmount) {
  struct Case {
    FillMethod method;
    int origin;
    float fill;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f}, {FillMethod::Horizontal, 1, 0.6f}, {FillMethod::Vertical, 0, 0.5f},
      // Radial fills cut by angle; these amounts end on a corner or a mid-edge, where
      // the swept area is the same share of the square.
      {FillMethod::Radial360, 0, 0.25f},  {FillMethod::Radial360, 2, 0.75f}, {FillMethod::Radial360, 1, 0.125f},
      {FillMethod::Radial180, 1, 0.5f},   {FillMethod::Radial180, 2, 0.5f},  {FillMethod::Radial90, 0, 0.5f},
      {FillMethod::Radial90, 3, 0.5f},    {FillMethod::Radial360, 0, 1.f},
  };
  for (const Case& c : cases) {
    // Names the failing case as the method's number times ten plus the origin.
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
    // Clears the previous case's canvas, so the list holds this gauge alone and the single-command
    // check stays valid.
    engine::Application::Get().Reset();
    auto& canvas = uitest::MakeCanvas();
    auto& img = uitest::MakeImage("Gauge", canvas, {0, 0}, {100, 100});
    img.SetType(ImageType::Filled);
    img.SetFillMethod(c.method);
    img.SetFillOrigin(c.origin);
    img.SetFillAmount(c.fill);
    Frames(1);
    DrawList2D l = Paint();
    ASSERT_EQ(l.Commands().size(), 1u);
    // The image is 100 x 100, so a fill of 0.25 should cover 2500, give or take 100.
    EXPECT_NEAR(Area(l, l.Commands()[0]), 10000 * c.fill, 10000 * 0.01f);
  }
  // Horizontal from the right: the filled part hugs the right edge.
  engine::Application::Get().Reset();
  auto& canvas = uitest::MakeCanvas();
  auto& img = uitest::MakeImage("Bar", canvas, {0, 0}, {100, 20});
  img.SetType(ImageType::Filled);
  // No fill method is set, so this also relies on Horizontal being the default.
  img.SetFillOrigin(1);
  img.SetFillAmount(0.25f);
  Frames(1);
  DrawList2D l = Paint();
  Rect b = Bounds(l, l.Commands()[0]);
  // The full bar runs from 910 to 1010. A quarter of it is 25 wide, so it starts at 985.
  EXPECT_FLOAT_EQ(b.X, 985);
  EXPECT_FLOAT_EQ(b.XMax(), 1010);
  // No frame is run in between: the painter reads the amount as it paints. An empty fill leaves no
  // command at all, not one with zero area.
  img.SetFillAmount(0);
  EXPECT_TRUE(Paint().Empty());
}

TEST_F(UiPainterTest, RawImagesUseTheirTextureAndUvRect) {
  auto& canvas = uitest::MakeCanvas();
  auto& raw = uitest::MakeRect("Map", canvas).GetSceneObject().AddComponent<RawImage>();
  // No texture of this name is created here; the command carries the name alone.
  raw.SetTexture("minimap");
  raw.SetUvRect({0.5f, 0, 0.5f, 0.5f});
  Frames(1);
  DrawList2D l = Paint();
  ASSERT_EQ(l.Commands().size(), 1u);
  EXPECT_EQ(l.Commands()[0].Texture, "minimap");
  // Vertex 0 is the quad's minimum corner and vertex 2 the opposite one, so the UVs go from the
  // rect's position (0.5, 0) to position plus size (1, 0.5).
  EXPECT_EQ(l.Vertices()[0].Uv, (Vec2{0.5f, 0}));
  EXPECT_EQ(l.Vertices()[2].Uv, (Vec2{1, 0.5f}));
}

TEST_F(UiPainterTest, MasksClipAndCanvasGroupsFade) {
  auto& canvas = uitest::MakeCanvas();
  auto& viewport = uitest::MakeRect("Viewport", canvas, {0, 0}, {200, 200});
  viewport.GetSceneObject().AddComponent<RectMask2D>();
  auto& group = viewport.GetSceneObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  auto& inside = uitest::MakeImage("Row", viewport, {0, 150}, {100, 100});
  inside.SetColor({1, 0, 0, 0.8f});
  uitest::MakeImage("Outside", canvas, {500, 0}, {10, 10});
  Frames(1);
  DrawList2D l = Paint();
  // Neither image has a sprite, yet they stay apart: one command carries a clip rectangle and the
  // other doesn't.
  ASSERT_EQ(l.Commands().size(), 2u);
  EXPECT_TRUE(l.Commands()[0].Clip);
  EXPECT_FLOAT_EQ(l.Commands()[0].ClipRect.X, 860);
  // The viewport is 200 x 200 around (960, 540), so its left edge is at 860 and its top at 640.
  EXPECT_FLOAT_EQ(l.Commands()[0].ClipRect.YMax(), 640);
  EXPECT_FALSE(l.Commands()[1].Clip);
  // The image's alpha times the group's: 0.8 x 0.5 = 0.4.
  EXPECT_NEAR(l.Vertices()[0].Tint.a, 0.4f, 1e-5f);

  // Only the image outside the group is left.
  group.SetAlpha(0);
  EXPECT_EQ(Paint().Commands().size(), 1u) << "a fully faded group draws nothing";
}

TEST_F(UiPainterTest, TextsDrawTheirGlyphsFromTheFontAtlas) {
  if (!FontAtlas::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
  auto& canvas = uitest::MakeCanvas();
  auto& text = uitest::MakeRect("Label", canvas, {0, 0}, {400, 60}).GetSceneObject().AddComponent<Text>();
  text.SetText("Ação <color=#ff0000>já</color>");
  text.SetFontSize(30);
  text.SetAlignment(TextAnchor::MiddleCenter);
  Frames(1);
  DrawList2D l = Paint();
  // Two colours still make one command, because the colour sits in the vertices and all glyphs
  // share one atlas.
  ASSERT_EQ(l.Commands().size(), 1u);
  EXPECT_EQ(l.Commands()[0].Texture, FontAtlas::Default()->TextureName());
  // The space takes up width but gets no quad.
  EXPECT_EQ(l.Commands()[0].IndexCount, 6u * 6) << "six visible letters";
  Rect b = Bounds(l, l.Commands()[0]);
  EXPECT_GT(b.X, 760);
  EXPECT_LT(b.XMax(), 1160);
  // Centring goes by the line's width, while the bounds are measured on ink, so a few pixels of
  // difference are allowed.
  EXPECT_NEAR(b.Center().x, 960, 6);
  // The last vertices belong to the last letter, which is inside the colour tag.
  EXPECT_EQ(l.Vertices().back().Tint, (Color{1, 0, 0, 1}));

  // The layout's Clip flag reaches the draw command.
  text.SetOverflow(TextOverflow::Masking);
  EXPECT_TRUE(Paint().Commands()[0].Clip);
}

TEST_F(UiPainterTest, TheRealFontSizesTheLayout) {
  if (!FontAtlas::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
  auto& canvas = uitest::MakeCanvas();
  auto& text = uitest::MakeRect("Label", canvas).GetSceneObject().AddComponent<Text>();
  text.SetFontSize(20);
  text.SetText("iiii");
  // Taken before the font is installed: 4 letters x 20 x 0.5 = 40, whatever the letters are.
  float before = text.PreferredWidth();
  UiPainter::InstallTextMeasurer();
  // The text is unchanged, so the new width shows that the measurer is asked again and no earlier
  // result is kept.
  float narrow = text.PreferredWidth();
  text.SetText("WWWW");
  float wide = text.PreferredWidth();
  // The measurer is shared by all Text components, so it has to be put back or later tests would
  // measure with the real font.
  Text::SetMeasurer({});
  EXPECT_FLOAT_EQ(before, 40) << "the default: half the size per letter";
  EXPECT_LT(narrow, 30);
  EXPECT_GT(wide, 60);
}

}  // namespace
