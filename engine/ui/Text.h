// A text label. The text is kept exactly as written, rich-text tags included:
// <b>, <i>, <u>, <s>, <color=...> (a name such as red or grey, or #rgb, #rrggbb,
// #rrggbbaa, quoted or not), <size=...> and their closing tags. PlainText is what a
// player reads: the text without those tags (anything else between < and > stays, so
// "a <b" and "<3" read as written). Runs splits it into styled pieces for the renderer.
//
// Layout sizes come from a measurer: by default each character is half the font size
// wide and a line is 1.2 font sizes tall (times LineSpacing); the windowed backend
// installs one that knows the font.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

enum class TextOverflow { Overflow, Ellipsis, Truncate, Masking };
enum class FontStyle { Normal, Bold, Italic, BoldItalic };

struct TextRun {
  std::string Text;
  bool Bold = false, Italic = false, Underline = false, Strikethrough = false;
  std::optional<engine::Color> Color;  // none: the label's colour
  float Size = 0;                      // font size of the piece
};

class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  // The text without rich-text tags (the text as written when RichText is off).
  std::string PlainText() const;
  std::vector<TextRun> Runs() const;

  float FontSize() const { return _fontSize; }
  void SetFontSize(float s);
  const std::string& Font() const { return _font; }
  void SetFont(std::string name);
  engine::FontStyle FontStyle() const { return _fontStyle; }
  void SetFontStyle(engine::FontStyle s);
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a);
  TextOverflow Overflow() const { return _overflow; }
  void SetOverflow(TextOverflow o);
  bool WordWrap() const { return _wordWrap; }
  void SetWordWrap(bool w);
  bool RichText() const { return _richText; }
  void SetRichText(bool r);
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float s);

  // Width and height of the plain text, wrapped at maxWidth when wrapping is on.
  Vec2 MeasuredSize(float maxWidth) const;

  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override;
  float FlexibleHeight() const override { return -1; }

  using Measurer = std::function<Vec2(const Text& text, std::string_view plain, float maxWidth)>;
  static void SetMeasurer(Measurer m);  // an empty one restores the default

  // Rich-text helpers, also used by the typing tween.
  static std::string StripTags(std::string_view text);
  // The length of the rich-text tag starting at text[pos], or 0 when none starts there.
  static size_t TagLengthAt(std::string_view text, size_t pos);
  static std::optional<engine::Color> ParseColor(std::string_view value);

 private:
  std::string _text;
  float _fontSize = 32;
  std::string _font;
  engine::FontStyle _fontStyle = engine::FontStyle::Normal;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  TextOverflow _overflow = TextOverflow::Overflow;
  bool _wordWrap = true;
  bool _richText = true;
  float _lineSpacing = 1;
};

// Number of characters (code points) in UTF-8 text.
size_t Utf8Length(std::string_view s);

}  // namespace engine
