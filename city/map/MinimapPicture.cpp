/*
 * Reduces a level to coloured rectangles seen from above and paints them into registered textures.
 * FromScene collects the rectangles, PlanPicture fixes the world extent, scale and pixel size,
 * Paint fills the pixels, and WithPicture reports the matching extent for placing things on the
 * map. The whole picture and the moving window share the plan and Paint, so a given picture pixel
 * gets the same colour in both. The window keeps its own copy of the plan from its Render call;
 * Follow then decides when PaintAt has to paint another part.
 */
#include "city/map/MinimapPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Texture.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Minimap {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using taConsole::ConsoleLog;

void MinimapLayout::Bounds(Vec2& min, Vec2& max) const {
  if (Shapes.empty()) {
    min = max = Vec2{};
    return;
  }
  // Starting from the first shape rather than from zero keeps the world origin out of the bounds
  // when the level lies away from it.
  min = Shapes[0].Min;
  max = Shapes[0].Max;
  for (const auto& s : Shapes) {
    min = {std::min(min.x, s.Min.x), std::min(min.y, s.Min.y)};
    max = {std::max(max.x, s.Max.x), std::max(max.y, s.Max.y)};
  }
}

MinimapLayout MinimapLayout::FromScene() {
  MinimapLayout layout;
  const int ground = engine::LayerMask::NameToLayer("Default");
  const int water = engine::LayerMask::NameToLayer("Water");
  const int road = engine::LayerMask::NameToLayer("Road");
  const int building = engine::LayerMask::NameToLayer("Building");
  std::vector<Shape> grounds, waters, roads, blocks;
  for (engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>(true)) {
    if (box->IsTrigger()) continue;
    auto& o = box->GetSceneObject();
    // Boxes without a body and those under a kinematic one stay in; a box under a body driven by
    // physics has no fixed place to draw.
    if (auto* body = o.GetComponentInParent<engine::RigidBody>(); body && !body->IsKinematic()) continue;
    const int layer = o.Layer();
    // The layer picks the list, and a box on any other layer gets null and is left out.
    std::vector<Shape>* into = layer == road       ? &roads
                               : layer == building ? &blocks
                               : layer == water    ? &waters
                               : layer == ground   ? &grounds
                                                   : nullptr;
    if (!into) continue;
    const auto& t = o.GetTransform();
    Vec3 half = box->Size() * 0.5f;
    Shape s;
    // Inverted extremes, so the first corner replaces both of them.
    s.Min = {1e30f, 1e30f};
    s.Max = {-1e30f, -1e30f};
    // Each bit of corner picks a sign on one axis: 5 is binary 101, giving +x, -y, +z. All eight
    // are needed because the transform may turn the box. The result is the upright rectangle
    // around it, so a 10 x 10 m box turned by 45 degrees is drawn about 14 x 14 m.
    for (int corner = 0; corner < 8; ++corner) {
      Vec3 local = box->Center() + Vec3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                        corner & 4 ? half.z : -half.z};
      Vec3 w = t.TransformPoint(local);
      s.Min = {std::min(s.Min.x, w.x), std::min(s.Min.y, w.z)};
      s.Max = {std::max(s.Max.x, w.x), std::max(s.Max.y, w.z)};
    }
    s.What = into == &roads ? Kind::Road : into == &blocks ? Kind::Block : into == &waters ? Kind::Water : Kind::Ground;
    into->push_back(s);
  }
  // Paint lets later shapes overwrite earlier ones, so this order is the stacking order: roads
  // cover water and ground, and blocks cover roads, whatever order the colliders were found in.
  for (auto* list : {&grounds, &waters, &roads, &blocks})
    layout.Shapes.insert(layout.Shapes.end(), list->begin(), list->end());
  return layout;
}

Color MinimapPicture::Background() { return {0.1f, 0.12f, 0.14f, 1}; }

Color MinimapPicture::ColorOf(MinimapLayout::Kind kind) {
  switch (kind) {
    case MinimapLayout::Kind::Ground: return {0.26f, 0.36f, 0.25f, 1};
    case MinimapLayout::Kind::Water: return {0.18f, 0.42f, 0.7f, 1};
    case MinimapLayout::Kind::Road: return {0.86f, 0.86f, 0.84f, 1};
    case MinimapLayout::Kind::Block: return {0.45f, 0.42f, 0.4f, 1};
  }
  return Background();
}

namespace {

// The shapes over the background into a width x height image whose pixel (0, 0) is pixel
// (x0, y0) of the whole picture, row 0 of which lies at the layout's min corner.
void Paint(const std::vector<MinimapLayout::Shape>& shapes, Vec2 min, float scale, int x0, int y0, int width,
           int height, std::vector<std::uint8_t>& pixels) {
  // Writes one opaque pixel of four bytes, rows packed without gaps, so the buffer must hold width
  // * height * 4 bytes. Channels are rounded: 0.86 becomes 219.
  auto put = [&](int x, int y, const Color& c) {
    auto* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
    p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
    p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
    p[3] = 255;
  };
  // The fill touches every pixel, so the result never depends on what the buffer held before.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) put(x, y, MinimapPicture::Background());
  for (const auto& s : shapes) {
    // Every pixel whose centre lies inside; thin streets keep at least one pixel.
    int sx0 = static_cast<int>(std::floor((s.Min.x - min.x) * scale));
    // Rounding outwards takes in partly covered pixels: 10.2 to 12.6 gives columns 10, 11 and 12.
    // The max matters for a shape without width lying exactly on a pixel border, where floor and
    // ceil agree.
    int sx1 = std::max(sx0 + 1, static_cast<int>(std::ceil((s.Max.x - min.x) * scale)));
    int sy0 = static_cast<int>(std::floor((s.Min.y - min.y) * scale));
    int sy1 = std::max(sy0 + 1, static_cast<int>(std::ceil((s.Max.y - min.y) * scale)));
    const Color c = MinimapPicture::ColorOf(s.What);
    // Moves the shape into this image and clips it. With x0 = 300, columns 250 to 319 of the
    // picture become 0 to 19 here; a shape wholly outside gives an empty range and paints nothing.
    for (int y = std::max(0, sy0 - y0); y < std::min(height, sy1 - y0); ++y)
      for (int x = std::max(0, sx0 - x0); x < std::min(width, sx1 - x0); ++x) put(x, y, c);
  }
}

// The whole picture's extent and size for a layout; false (logged) when it is empty.
struct Plan {
  Vec2 min;
  float scale = 1;
  int width = 1, height = 1;
};

// On false the plan keeps its defaults, so callers must stop there.
bool PlanPicture(const MinimapLayout& layout, float margin, Plan& plan) {
  if (layout.Shapes.empty()) {
    ConsoleLog::Log("[Minimap] The level has no layout to draw the map from", ConsoleLog::LogType::Warning);
    return false;
  }
  Vec2 min, max;
  layout.Bounds(min, max);
  min -= Vec2{margin, margin};
  max += Vec2{margin, margin};
  const Vec2 extent = max - min;
  plan.min = min;
  // One scale serves both axes, so the picture is not stretched. An extent of 3000 x 1000 m keeps
  // 0.5 pixels per metre and gives 1500 x 500 pixels; 8192 m across lowers the scale to 0.25 to
  // stay within 2048.
  plan.scale = std::min({MinimapPicture::kPixelsPerMetre, MinimapPicture::kMaxPixels / extent.x,
                         MinimapPicture::kMaxPixels / extent.y});
  plan.width = std::max(1, static_cast<int>(std::ceil(extent.x * plan.scale)));
  plan.height = std::max(1, static_cast<int>(std::ceil(extent.y * plan.scale)));
  return true;
}

// The picture covers exactly its pixels; the UI scale of the set stays.
Scriptables::MinimapInfo WithPicture(Scriptables::MinimapInfo info, const std::string& name, const Plan& plan) {
  // Rounding up to whole pixels can cover more than was planned: 1001 m at 0.5 needs 501 pixels,
  // which span 1002 m. Reporting 1002 keeps world positions in line with the painted pixels.
  const Vec2 covered{static_cast<float>(plan.width) / plan.scale, static_cast<float>(plan.height) / plan.scale};
  // Must be worked out before the sizes in info are replaced below. With 300 units for 3000 m the
  // ratio is 0.1, so 1002 m become 100.2 units; a real size of zero falls back to 0.1 instead of
  // dividing by it.
  const Vec2 unitsPerMetre{info.MapRealWorldSize.x != 0 ? info.MapSize.x / info.MapRealWorldSize.x : 0.1f,
                           info.MapRealWorldSize.y != 0 ? info.MapSize.y / info.MapRealWorldSize.y : 0.1f};
  info.Map = name;
  info.MapOrigin = plan.min;
  info.MapRealWorldSize = covered;
  info.MapSize = {covered.x * unitsPerMetre.x, covered.y * unitsPerMetre.y};
  return info;
}

}  // namespace

Scriptables::MinimapInfo MinimapPicture::Render(const MinimapLayout& layout, const std::string& name,
                                                Scriptables::MinimapInfo info, float margin) {
  Plan plan;
  if (!PlanPicture(layout, margin, plan)) return info;
  const Vec2 min = plan.min;
  const float scale = plan.scale;
  const int width = plan.width, height = plan.height;

  auto texture = std::make_shared<engine::Texture2D>(name, width, height, Background());
  // The pixels can be painted again from the shapes, so the renderer lets its copy go
  // once the GPU has the picture.
  auto shapes = std::make_shared<const std::vector<MinimapLayout::Shape>>(layout.Shapes);
  // The lambda owns what it needs by value and shares the copied shapes, so it still works after
  // the layout is gone and repeats the painting below exactly.
  texture->Regenerate = [shapes, min, scale, width, height](std::vector<std::uint8_t>& pixels) {
    Paint(*shapes, min, scale, 0, 0, width, height, pixels);
  };
  Paint(*shapes, min, scale, 0, 0, width, height, texture->MutablePixels());
  texture->Filter = engine::FilterMode::Bilinear;
  // Without clamping, bilinear filtering at the border would blend in pixels from the opposite
  // edge.
  texture->Wrap = engine::WrapMode::Clamp;
  texture->Mipmaps = false;
  texture->Apply();
  engine::Textures::Register(texture);
  return WithPicture(info, name, plan);
}

std::shared_ptr<MinimapWindow> MinimapWindow::Render(const MinimapLayout& layout, const std::string& name,
                                                    Scriptables::MinimapInfo& info, float margin) {
  Plan plan;
  // info is assigned only at the end, so an empty layout leaves the caller's value untouched.
  if (!PlanPicture(layout, margin, plan)) return nullptr;
  auto window = std::make_shared<MinimapWindow>();
  window->_scale = plan.scale;
  window->_width = plan.width;
  window->_height = plan.height;
  // A picture smaller than the window on an axis is held whole on that axis, which also keeps the
  // clamp limits in PaintAt from going negative.
  window->_w = std::min(kPixels, window->_width);
  window->_h = std::min(kPixels, window->_height);
  window->_min = plan.min;
  window->_shapes = std::make_shared<const std::vector<MinimapLayout::Shape>>(layout.Shapes);
  window->_texture = name + "/Window";

  auto background = std::make_shared<engine::Texture2D>(name, 1, 1, MinimapPicture::Background());
  background->Mipmaps = false;
  background->Wrap = engine::WrapMode::Clamp;
  engine::Textures::Register(background);
  // Starts in the middle: a width of 1500 gives x0 = 494. The sizes, shapes and texture name must
  // be set before this call, since PaintAt reads them all.
  window->PaintAt((window->_width - window->_w) / 2, (window->_height - window->_h) / 2);
  info = WithPicture(info, name, plan);
  return window;
}

void MinimapWindow::PaintAt(int x0, int y0) {
  x0 = std::clamp(x0, 0, _width - _w);
  y0 = std::clamp(y0, 0, _height - _h);
  // Painting is skipped only if the place is the same and the texture is still registered. The
  // initial -1 can't equal a clamped position, so the first call always paints.
  if (x0 == _x0 && y0 == _y0 && engine::Textures::Find(_texture)) return;
  _x0 = x0;
  _y0 = y0;
  auto texture = std::make_shared<engine::Texture2D>(_texture, _w, _h, MinimapPicture::Background());
  // Local copies keep the lambda from capturing this: it goes on describing the place this texture
  // was painted for, even after the window moves or is destroyed.
  auto shapes = _shapes;
  const Vec2 min = _min;
  const float scale = _scale;
  const int w = _w, h = _h;
  texture->Regenerate = [shapes, min, scale, x0, y0, w, h](std::vector<std::uint8_t>& pixels) {
    Paint(*shapes, min, scale, x0, y0, w, h, pixels);
  };
  Paint(*shapes, min, scale, x0, y0, w, h, texture->MutablePixels());
  texture->Filter = engine::FilterMode::Bilinear;
  texture->Wrap = engine::WrapMode::Clamp;
  texture->Mipmaps = false;
  texture->Apply();
  engine::Textures::Register(texture);
}

bool MinimapWindow::Follow(Vec2 world) {
  const float px = (world.x - _min.x) * _scale, py = (world.y - _min.y) * _scale;
  const float cx = static_cast<float>(_x0) + _w * 0.5f, cy = static_cast<float>(_y0) + _h * 0.5f;
  // Measured from the window's centre on each axis. A 512 pixel window moves once the player is
  // more than 128 pixels off, which is 256 m at 0.5 pixels per metre.
  const bool far = std::abs(px - cx) > _w * 0.25f || std::abs(py - cy) > _h * 0.25f;
  if (!far && engine::Textures::Find(_texture)) return false;
  const int oldX = _x0, oldY = _y0;
  // Asks for a window centred on the player; PaintAt clamps it to the picture.
  PaintAt(static_cast<int>(std::lround(px)) - _w / 2, static_cast<int>(std::lround(py)) - _h / 2);
  // Near the picture's border the clamped place may be the old one although the player is far from
  // the centre, so the positions are compared. Repainting a lost texture in place also returns
  // false.
  return _x0 != oldX || _y0 != oldY;
}

Vec2 MinimapWindow::Min01() const {
  return {static_cast<float>(_x0) / static_cast<float>(_width), static_cast<float>(_y0) / static_cast<float>(_height)};
}

// Together with Min01 this gives the span to anchor the window to: 512 pixels from 494 in a 1500
// pixel picture run from about 0.329 to 0.671.
Vec2 MinimapWindow::Max01() const {
  return {static_cast<float>(_x0 + _w) / static_cast<float>(_width),
          static_cast<float>(_y0 + _h) / static_cast<float>(_height)};
}

}  // namespace Game::Minimap
