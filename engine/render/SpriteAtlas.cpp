/*
 * Draws sprites into byte buffers in memory and packs them into one shared texture, with a frame
 * of texture coordinates for each. All calls work on one state object: adding a sprite only marks
 * it dirty, and the next lookup repacks everything and registers a new texture. A repack can move
 * every sprite, so look frames up again after adding one instead of keeping old coordinates.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// RGBA, 4 bytes a pixel, rows from the bottom (as the texture stores them).
struct Source {
  int w, h;
  std::vector<std::uint8_t> px;
};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

std::shared_ptr<const Source> MakeSource(int w, int h, const std::function<Color(int, int)>& pixel) {
  auto src = std::make_shared<Source>(Source{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // An empty pixel function gives a solid white sprite.
      const Color c = pixel ? pixel(x, y) : Color::White();
      std::uint8_t* p = &src->px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
    }
  return src;
}

// Shares ownership of the source, so the texture's repaint callback still has its pixels after a
// sprite of the same name is replaced.
struct Placed {
  std::shared_ptr<const Source> src;
  int x, y;  // bottom-left corner inside the border
};

struct AtlasState {
  std::map<std::string, std::shared_ptr<const Source>> sources;
  std::map<std::string, SpriteFrame> frames;
  std::map<std::string, Vec4> borders;
  bool dirty = true;
  std::shared_ptr<Texture2D> texture;
};

// Coverage of a rounded rectangle of w x h with corner radius r at pixel centre (x, y).
float RoundedCoverage(int x, int y, int w, int h, float r) {
  float px = x + 0.5f, py = y + 0.5f;
  // The nearest point of the rectangle inset by r: along straight edges only one axis differs, in
  // corners both do. For 32 x 32 and r = 6, pixel (0, 16) has d = 5.5 and coverage 1, while pixel
  // (0, 0) has d of about 7.8 and coverage 0. r must not exceed half of either side, or the clamp
  // bounds cross.
  float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
  float d = std::hypot(px - cx, py - cy);
  return std::clamp(r - d + 0.5f, 0.f, 1.f);
}

void AddBuiltIns(AtlasState& s) {
  auto add = [&](const std::string& name, int w, int h, auto fn) { s.sources[name] = MakeSource(w, h, fn); };
  auto rounded = [](int w, int h, float r) {
    return [=](int x, int y) { return Color{1, 1, 1, RoundedCoverage(x, y, w, h, r)}; };
  };
  add("UISprite", 32, 32, rounded(32, 32, 6));
  s.borders["UISprite"] = {10, 10, 10, 10};
  s.borders["Background"] = {8, 8, 8, 8};
  s.borders["InputFieldBackground"] = {6, 6, 6, 6};
  add("Background", 32, 32, rounded(32, 32, 4));
  add("InputFieldBackground", 32, 32, rounded(32, 32, 3));
  auto disc = [](int x, int y) {
    float d = std::hypot(x + 0.5f - 32.f, y + 0.5f - 32.f);
    // Fades over the last pixel of radius, from full at 30.5 to clear at 31.5, so the rim stays
    // inside the 64-pixel square.
    return Color{1, 1, 1, std::clamp(31.5f - d, 0.f, 1.f)};
  };
  add("Knob", 64, 64, disc);
  add("Circle", 64, 64, disc);
  add("Checkmark", 32, 32, [](int x, int y) {
    // Two strokes: (6,16)-(13,8) and (13,8)-(27,25).
    auto seg = [&](float ax, float ay, float bx, float by) {
      float px = x + 0.5f - ax, py = y + 0.5f - ay, dx = bx - ax, dy = by - ay;
      // Position of the closest point along the stroke, held to 0..1 so that the distance past
      // either end is measured from the end point, which rounds the caps.
      float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
      return std::hypot(px - t * dx, py - t * dy);
    };
    float d = std::min(seg(6, 16, 13, 8), seg(13, 8, 27, 25));
    // Solid up to 2 pixels from the stroke's centre line, clear from 3.
    return Color{1, 1, 1, std::clamp(3.f - d, 0.f, 1.f)};
  });
  auto white = [](int, int) { return Color::White(); };
  add("White", 4, 4, white);
  add("Square", 4, 4, white);
}

AtlasState& State() {
  // Built on first use, so sprites can be added at any point without a set-up call, and the
  // built-ins are there before them.
  static AtlasState s = [] {
    AtlasState a;
    AddBuiltIns(a);
    return a;
  }();
  return s;
}

constexpr int kPad = 2;

// The placed sprites, each with its border of repeated edge pixels, over clear.
void Paint(const std::vector<Placed>& placed, int width, int height, std::vector<std::uint8_t>& px) {
  px.assign(static_cast<size_t>(width) * height * 4, 0);
  for (const Placed& p : placed) {
    const Source& src = *p.src;
    for (int y = -kPad; y < src.h + kPad; ++y)
      for (int x = -kPad; x < src.w + kPad; ++x) {
        // Border positions fall outside the sprite and are clamped to its nearest edge pixel; this
        // needs a source of at least 1 x 1.
        int sx = std::clamp(x, 0, src.w - 1), sy = std::clamp(y, 0, src.h - 1);
        const std::uint8_t* from = &src.px[(static_cast<size_t>(sy) * src.w + sx) * 4];
        std::copy_n(from, 4, &px[(static_cast<size_t>(p.y + y) * width + static_cast<size_t>(p.x + x)) * 4]);
      }
  }
}

// Shelf packing with a 2-pixel border (edge pixels repeated) against bleeding.
void Pack(AtlasState& s) {
  std::vector<std::pair<std::string, const Source*>> order;
  for (auto& [name, src] : s.sources) order.emplace_back(name, src.get());
  // Tallest first, so sprites of similar height share a shelf and waste little. Equal heights keep
  // the map's name order, which makes the layout repeatable.
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.second->h > b.second->h; });
  int width = 256;
  // The widest sprite must fit on a shelf with its border, since the loop below starts a new shelf
  // but never splits a sprite.
  for (auto& [n, src] : order) width = std::max(width, src->w + 2 * kPad);
  int height = 0;
  std::vector<std::pair<int, int>> at(order.size());
  // Lays everything out again at double the width until the height is at most twice the width. The
  // built-ins alone fit at 256: two 68-wide cells and three 36-wide ones reach 244, the next 36
  // would pass 256 and opens a shelf at y = 68, and the height ends at 68 + 36 = 104.
  for (;;) {
    int x = 0, y = 0, shelf = 0;
    for (size_t i = 0; i < order.size(); ++i) {
      int w = order[i].second->w + 2 * kPad, h = order[i].second->h + 2 * kPad;
      if (x + w > width) {
        x = 0;
        y += shelf;
        shelf = 0;
      }
      at[i] = {x + kPad, y + kPad};
      x += w;
      shelf = std::max(shelf, h);
    }
    height = y + shelf;
    if (height <= width * 2) break;
    width *= 2;
  }
  // Only as tall as the shelves: rounding up to a power of two would add empty rows.
  const int texH = std::max(1, height);
  auto tex = std::make_shared<Texture2D>(SpriteAtlas::kTextureName, width, texH, Color::Clear());
  tex->Wrap = WrapMode::Clamp;
  tex->Mipmaps = false;
  s.frames.clear();
  std::vector<Placed> placed;
  for (size_t i = 0; i < order.size(); ++i) {
    const Source& src = *order[i].second;
    auto [ox, oy] = at[i];
    placed.push_back({s.sources.at(order[i].first), ox, oy});
    SpriteFrame f;
    f.Texture = SpriteAtlas::kTextureName;
    // The coordinates span the sprite without its border, so filtering at the edge picks up the
    // repeated pixels and not a neighbour.
    f.Uv0 = {static_cast<float>(ox) / width, static_cast<float>(oy) / texH};
    f.Uv1 = {static_cast<float>(ox + src.w) / width, static_cast<float>(oy + src.h) / texH};
    f.Width = src.w;
    f.Height = src.h;
    s.frames[order[i].first] = f;
  }
  Paint(placed, width, texH, tex->MutablePixels());
  // The sources can paint the atlas again, so the renderer lets its copy go once uploaded.
  tex->Regenerate = [placed, width, texH](std::vector<std::uint8_t>& px) { Paint(placed, width, texH, px); };
  tex->Apply();
  s.texture = tex;
  Textures::Register(tex);
  s.dirty = false;
}

}  // namespace

void SpriteAtlas::Add(const std::string& name, int width, int height, const std::function<Color(int, int)>& pixel) {
  width = std::max(1, width);
  height = std::max(1, height);
  auto& s = State();
  s.sources[name] = MakeSource(width, height, pixel);
  s.dirty = true;
}

std::optional<SpriteFrame> SpriteAtlas::Find(const std::string& name) {
  auto& s = State();
  // Also packs again when the atlas texture is no longer registered, even if no sprite has
  // changed.
  if (s.dirty || !Textures::Find(kTextureName)) Pack(s);
  auto it = s.frames.find(name);
  if (it != s.frames.end()) {
    SpriteFrame f = it->second;
    // Joined in at lookup and not while packing, so a changed border shows on the next lookup
    // without a repack.
    if (auto b = s.borders.find(name); b != s.borders.end()) f.Border = b->second;
    return f;
  }
  // Reached only when no sprite has the name, so a sprite hides a texture called the same. The
  // default coordinates cover the whole texture.
  if (auto tex = Textures::Find(name)) {
    SpriteFrame f;
    f.Texture = name;
    f.Width = tex->Width();
    f.Height = tex->Height();
    return f;
  }
  return std::nullopt;
}

// Goes through the full lookup, so it can trigger a repack and is also true for a registered
// texture.
bool SpriteAtlas::Has(const std::string& name) { return Find(name).has_value(); }

void SpriteAtlas::SetBorder(const std::string& name, Vec4 border) { State().borders[name] = border; }

}  // namespace engine
