/*
 * Bakes up to four faces of a font into one alpha-coverage texture and answers glyph lookups from
 * the tables built along with it. Load reads the files, packs the glyphs, trims the image to the
 * rows in use, turns pixel boxes into em units and texture corners, and registers the texture. The
 * same packing helpers run again from the texture's Regenerate callback, so they must give the
 * same layout for the same input. DecodeUtf8 needs no atlas: it turns text into the code points
 * that Find takes.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // private to this file
#include <stb_truetype.h>

namespace engine {
namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 2048;

// Load pairs packed[f][i] with cps[i] by position, and the Regenerate callback builds this list
// anew, so its order and contents must not vary between calls. Find also relies on ' ' and '?'
// being in it.
std::vector<int> BakedCodePoints() {
  std::vector<int> cps;
  for (int c = 0x20; c <= 0x7E; ++c) cps.push_back(c);
  for (int c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                0x2193, 0xFFFD})
    cps.push_back(c);
  return cps;
}

// An empty file counts as a failure, which lets the callers take an empty buffer to mean that the
// face is absent.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !out.empty();
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the sequence length. A stray continuation byte
    // (10xxxxxx) or a byte from 0xF8 up gives 0, which is handled as malformed below.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 1) {
      out.push_back(b);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. For E2 82 AC:
    // 0x2, then 0x82, then 0x20AC, the euro sign.
    char32_t cp = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // The length is checked before the loop reads on, so a sequence cut off by the end of the text
    // never indexes past it.
    bool ok = len != 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the sequence length. C0 80 decodes to 0, below kMin[2] = 0x80, and is
    // refused.
    if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

FontFiles FontAtlas::DejaVuSansFiles() {
  const std::string dir = "/usr/share/fonts/truetype/dejavu/";
  return {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
          dir + "DejaVuSans-BoldOblique.ttf"};
}

// The result, good or bad, is kept for the whole run: `tried` is set before Load, so a failure is
// neither retried nor logged again.
std::shared_ptr<FontAtlas> FontAtlas::Default() {
  static bool tried = false;
  static std::shared_ptr<FontAtlas> font;
  if (!tried) {
    tried = true;
    std::string why;
    font = Load(DejaVuSansFiles(), "font:DejaVu Sans", &why);
    if (!font) Log::Error("Font: " + why + " (install fonts-dejavu-core); texts are not drawn");
  }
  // The texture may have been dropped by an engine reset: put it back.
  if (font && !Textures::Find(font->TextureName())) Textures::Register(font->_texture);
  return font;
}

namespace {

// Every face's glyphs packed into one coverage image (kAtlasWidth x kAtlasHeight); false
// when the regular face does not fit. Packing the same files again gives the same image.
bool PackFaces(const std::array<std::vector<unsigned char>, 4>& data, const std::vector<int>& cps, float bakeSize,
               int rows, const std::string& fontName, bool warn, std::vector<unsigned char>& alpha,
               std::array<std::vector<stbtt_packedchar>, 4>& packed) {
  alpha.assign(static_cast<size_t>(kAtlasWidth) * rows, 0);
  stbtt_pack_context pc;
  // The one pixel of padding keeps bilinear sampling at a glyph's edge from picking up its
  // neighbour.
  if (!stbtt_PackBegin(&pc, alpha.data(), kAtlasWidth, rows, 0, 1, nullptr)) return false;
  // No oversampling: the glyphs are baked large and drawn smaller, which smooths them.
  stbtt_PackSetOversampling(&pc, 1, 1);
  // The faces share one packing context, so each takes the room left by those before it. A face
  // that is absent or does not fit leaves packed[f] empty.
  for (int f = 0; f < 4; ++f) {
    if (data[f].empty()) continue;
    std::vector<stbtt_packedchar> chars(cps.size());
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the size mean pixels per em instead of ascent to descent; Load's
    // divisions by bakeSize give em units only because of this.
    range.font_size = STBTT_POINT_SIZE(bakeSize);
    range.array_of_unicode_codepoints = const_cast<int*>(cps.data());
    range.num_chars = static_cast<int>(cps.size());
    range.chardata_for_range = chars.data();
    if (!stbtt_PackFontRanges(&pc, const_cast<unsigned char*>(data[f].data()), 0, &range, 1)) {
      if (warn) Log::Warning("Font: face " + std::to_string(f) + " of '" + fontName + "' did not fit the atlas");
      // Only the regular face is essential. Another face that does not fit is skipped and the
      // function still returns true, so the caller has to look at `packed` to notice.
      if (f == 0) {
        stbtt_PackEnd(&pc);
        return false;
      }
      continue;
    }
    packed[f] = std::move(chars);
  }
  stbtt_PackEnd(&pc);
  return true;
}

// White with the coverage as alpha, rows bottom up, the lowest `height` rows of the image.
void FillRgba(const std::vector<unsigned char>& alpha, int height, std::vector<std::uint8_t>& px) {
  px.resize(static_cast<size_t>(kAtlasWidth) * height * 4);
  for (int y = 0; y < height; ++y) {
    // The packer's rows run top down, so they are read in reverse: with height 8, output row 0
    // comes from source row 7.
    const unsigned char* src = &alpha[static_cast<size_t>(height - 1 - y) * kAtlasWidth];
    std::uint8_t* dst = &px[static_cast<size_t>(y) * kAtlasWidth * 4];
    for (int x = 0; x < kAtlasWidth; ++x) {
      dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
      dst[x * 4 + 3] = src[x];
    }
  }
}

// Fails only on the regular face. Any other face that cannot be read keeps an empty buffer, and
// PackFaces then passes over it.
bool ReadFaces(const FontFiles& files, bool warn, std::array<std::vector<unsigned char>, 4>& data) {
  const std::string* paths[4] = {&files.Regular, &files.Bold, &files.Italic, &files.BoldItalic};
  if (!ReadFile(files.Regular, data[0])) return false;
  for (int f = 1; f < 4; ++f)
    if (!paths[f]->empty() && !ReadFile(*paths[f], data[f]) && warn)
      Log::Warning("Font: cannot read '" + *paths[f] + "'; the regular face stands in");
  return true;
}

}  // namespace

std::shared_ptr<FontAtlas> FontAtlas::Load(const FontFiles& files, const std::string& textureName,
                                           std::string* error, float bakeSize) {
  auto fail = [&](const std::string& m) {
    if (error) *error = m;
    return nullptr;
  };
  std::array<std::vector<unsigned char>, 4> data;
  if (!ReadFaces(files, true, data)) return fail("cannot read the font file '" + files.Regular + "'");

  std::shared_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->_textureName = textureName;
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, data[0].data(), stbtt_GetFontOffsetForIndex(data[0].data(), 0)))
    return fail("'" + files.Regular + "' is not a TrueType font");
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The scale from font units to ems. With 1000 units per em, an ascent of 800 becomes 0.8, and a
  // descent of -200 is negated to 0.2.
  float em = stbtt_ScaleForMappingEmToPixels(&info, 1.f);
  atlas->_ascent = static_cast<float>(ascent) * em;
  atlas->_descent = static_cast<float>(-descent) * em;
  atlas->_lineHeight = static_cast<float>(ascent - descent + gap) * em;

  std::vector<int> cps = BakedCodePoints();
  std::vector<unsigned char> alpha;
  std::array<std::vector<stbtt_packedchar>, 4> packed;
  // Half the largest area holds the game's faces; the whole of it when some face that
  // was read does not fit there.
  int rows = kAtlasHeight / 2;
  auto allFit = [&] {
    if (packed[0].empty()) return false;
    for (int f = 1; f < 4; ++f)
      if (!data[f].empty() && packed[f].empty()) return false;
    return true;
  };
  // The first try does not warn, since a face that misses here gets a second chance in the full
  // height.
  if (!PackFaces(data, cps, bakeSize, rows, files.Regular, false, alpha, packed) || !allFit()) {
    rows = kAtlasHeight;
    // Cleared so that a face which fitted only the first time cannot keep boxes from the discarded
    // layout.
    packed = {};
    if (!PackFaces(data, cps, bakeSize, rows, files.Regular, true, alpha, packed))
      return fail("the font atlas is too small");
  }

  // The texture is only as tall as the packed rows need: the rest of the packing area is
  // empty and would cost memory twice (here and on the GPU).
  int used = 1;
  for (const auto& chars : packed)
    for (const stbtt_packedchar& pch : chars) used = std::max(used, static_cast<int>(pch.y1) + 1);
  // Rounded up to a multiple of 8 but never above the packed rows: 1001 used rows give 1008.
  int height = std::min(rows, (used + 7) / 8 * 8);

  for (int f = 0; f < 4; ++f) {
    if (packed[f].empty()) continue;
    stbtt_fontinfo face;
    bool faceOk = stbtt_InitFont(&face, data[f].data(), stbtt_GetFontOffsetForIndex(data[f].data(), 0)) != 0;
    atlas->_hasFace[f] = true;
    for (size_t i = 0; i < cps.size(); ++i) {
      int index = faceOk ? stbtt_FindGlyphIndex(&face, cps[i]) : 1;
      // A code point the face lacks is left out, so that Find falls back to '?'. The two spaces
      // are kept regardless, because their advance is needed even without a glyph.
      if (faceOk && cps[i] != 0x20 && cps[i] != 0xA0 && !index) continue;
      const stbtt_packedchar& pch = packed[f][i];
      Glyph g;
      g.X0 = pch.xoff / bakeSize;
      g.X1 = pch.xoff2 / bakeSize;
      // The packer measures y downwards from the baseline, hence the sign change and the swap. At
      // bakeSize 40, yoff = -30 and yoff2 = 2 give Y1 = 0.75 and Y0 = -0.05.
      g.Y0 = -pch.yoff2 / bakeSize;  // bottom
      g.Y1 = -pch.yoff / bakeSize;   // top
      g.Advance = pch.xadvance / bakeSize;
      g.Visible = pch.x1 > pch.x0 && pch.y1 > pch.y0 && !(faceOk && stbtt_IsGlyphEmpty(&face, index));
      // Texture rows run from the bottom: flip v.
      g.Uv0 = {static_cast<float>(pch.x0) / kAtlasWidth, 1.f - static_cast<float>(pch.y1) / height};
      g.Uv1 = {static_cast<float>(pch.x1) / kAtlasWidth, 1.f - static_cast<float>(pch.y0) / height};
      atlas->_glyphs[f][static_cast<char32_t>(cps[i])] = g;
    }
  }

  auto tex = std::make_shared<Texture2D>(textureName, kAtlasWidth, height, Color::Clear());
  FillRgba(alpha, height, tex->MutablePixels());
  tex->Wrap = WrapMode::Clamp;
  tex->Filter = FilterMode::Bilinear;
  tex->Mipmaps = true;
  tex->AlphaOnly = true;
  // Once uploaded the pixels live on the GPU; made again from the files if read later.
  tex->Regenerate = [files, bakeSize, rows, height](std::vector<std::uint8_t>& px) {
    // `rows` and `height` are the values of the first bake: packing into another area could move
    // glyphs away from the texture corners already stored in the atlas.
    std::array<std::vector<unsigned char>, 4> again;
    std::vector<unsigned char> coverage;
    std::array<std::vector<stbtt_packedchar>, 4> unused;
    if (!ReadFaces(files, false, again) ||
        !PackFaces(again, BakedCodePoints(), bakeSize, rows, files.Regular, false, coverage, unused)) {
      Log::Error("Font: cannot make the atlas of '" + files.Regular + "' again");
      return;
    }
    FillRgba(coverage, height, px);
  };
  tex->Apply();
  Textures::Register(tex);
  atlas->_texture = std::move(tex);
  return atlas;
}

// Looks in the regular face only; the other faces may hold a different set.
bool FontAtlas::Has(char32_t cp) const { return _glyphs[0].count(cp) != 0; }

// The reference points into the atlas's own table, or to a static blank glyph, so it must not
// outlive the atlas.
const Glyph& FontAtlas::Find(char32_t cp, FaceStyle style) const {
  int f = static_cast<int>(style);
  // A missing bold italic falls back to bold when that was baked, otherwise to regular; any other
  // missing face goes straight to regular.
  if (!_hasFace[f]) f = (f == 3 && _hasFace[1]) ? 1 : 0;
  auto& faces = _glyphs[f];
  auto it = faces.find(cp);
  if (it != faces.end()) return it->second;
  // A tab has no baked glyph and takes the one for space, so it advances by one space instead of
  // drawing '?'.
  if (cp == '\t') it = faces.find(' ');
  else it = faces.find('?');
  if (it != faces.end()) return it->second;
  static const Glyph none;
  return none;
}

}  // namespace engine
