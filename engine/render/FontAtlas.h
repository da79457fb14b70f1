// A TrueType font baked into one texture: the glyphs of the Latin-1 range (all the
// accents Portuguese needs) plus common punctuation (dashes, quotes, ellipsis, euro
// sign, bullet), for up to four faces (regular, bold, italic, bold italic) packed
// side by side. Glyph metrics are kept in em units (divide by nothing, multiply by
// the font size in pixels), so one atlas draws every text size; the texture is
// mipmapped for small sizes. A code point with no glyph draws as '?'.
//
// Default() is DejaVu Sans from the system's font folder, loaded once; it is nullptr
// (and the reason is logged once) when the files are not installed.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Texture2D;

enum class FaceStyle { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct Glyph {
  float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // quad around the pen, em units, y up from the baseline
  Vec2 Uv0, Uv1;                          // texture corners (bottom-left, top-right)
  float Advance = 0;                      // em units
  bool Visible = false;                   // false for spaces
};

struct FontFiles {
  std::string Regular, Bold, Italic, BoldItalic;  // "" or missing: the regular face stands in
};

class FontAtlas {
 public:
  // Reads and bakes the faces; nullptr with the reason when the regular face cannot be read.
  static std::shared_ptr<FontAtlas> Load(const FontFiles& files, const std::string& textureName,
                                         std::string* error, float bakeSize = 40.f);
  // DejaVu Sans (the game's font), or nullptr when it is not installed.
  static std::shared_ptr<FontAtlas> Default();
  static FontFiles DejaVuSansFiles();

  const std::string& TextureName() const { return _textureName; }
  // The glyph for a code point in a face; '?' when the font has none.
  const Glyph& Find(char32_t codePoint, FaceStyle style) const;
  bool Has(char32_t codePoint) const;
  bool HasFace(FaceStyle style) const { return _hasFace[static_cast<int>(style)]; }
  // Vertical metrics in em units: ascent above the baseline, descent below it (>= 0),
  // and the distance between two baselines.
  float Ascent() const { return _ascent; }
  float Descent() const { return _descent; }
  float LineHeight() const { return _lineHeight; }

 private:
  FontAtlas() = default;
  std::string _textureName;
  std::shared_ptr<Texture2D> _texture;
  std::array<std::unordered_map<char32_t, Glyph>, 4> _glyphs;
  std::array<bool, 4> _hasFace{};
  float _ascent = 0.8f, _descent = 0.2f, _lineHeight = 1.2f;
};

// UTF-8 to code points; a malformed or truncated sequence reads as U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
