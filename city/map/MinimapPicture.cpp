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
    if (auto* body = o.GetComponentInParent<engine::RigidBody>(); body && !body->IsKinematic()) continue;
    const int layer = o.Layer();
    std::vector<Shape>* into = layer == road       ? &roads
                               : layer == building ? &blocks
                               : layer == water    ? &waters
                               : layer == ground   ? &grounds
                                                   : nullptr;
    if (!into) continue;
    const auto& t = o.GetTransform();
    Vec3 half = box->Size() * 0.5f;
    Shape s;
    s.Min = {1e30f, 1e30f};
    s.Max = {-1e30f, -1e30f};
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

// The shapes over the background, row 0 at the layout's min corner.
void Paint(const std::vector<MinimapLayout::Shape>& shapes, Vec2 min, float scale, int width, int height,
           std::vector<std::uint8_t>& pixels) {
  auto put = [&](int x, int y, const Color& c) {
    auto* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
    p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
    p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
    p[3] = 255;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) put(x, y, MinimapPicture::Background());
  for (const auto& s : shapes) {
    // Every pixel whose centre lies inside; thin streets keep at least one pixel.
    int x0 = static_cast<int>(std::floor((s.Min.x - min.x) * scale));
    int x1 = std::max(x0 + 1, static_cast<int>(std::ceil((s.Max.x - min.x) * scale)));
    int y0 = static_cast<int>(std::floor((s.Min.y - min.y) * scale));
    int y1 = std::max(y0 + 1, static_cast<int>(std::ceil((s.Max.y - min.y) * scale)));
    const Color c = MinimapPicture::ColorOf(s.What);
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) put(x, y, c);
  }
}

}  // namespace

Scriptables::MinimapInfo MinimapPicture::Render(const MinimapLayout& layout, const std::string& name,
                                                Scriptables::MinimapInfo info, float margin) {
  if (layout.Shapes.empty()) {
    ConsoleLog::Log("[Minimap] The level has no layout to draw the map from", ConsoleLog::LogType::Warning);
    return info;
  }
  Vec2 min, max;
  layout.Bounds(min, max);
  min -= Vec2{margin, margin};
  max += Vec2{margin, margin};
  const Vec2 extent = max - min;
  const float scale = std::min({kPixelsPerMetre, kMaxPixels / extent.x, kMaxPixels / extent.y});
  const int width = std::max(1, static_cast<int>(std::ceil(extent.x * scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(extent.y * scale)));

  auto texture = std::make_shared<engine::Texture2D>(name, width, height, Background());
  // The pixels can be painted again from the shapes, so the renderer lets its copy go
  // once the GPU has the picture.
  auto shapes = std::make_shared<const std::vector<MinimapLayout::Shape>>(layout.Shapes);
  texture->Regenerate = [shapes, min, scale, width, height](std::vector<std::uint8_t>& pixels) {
    Paint(*shapes, min, scale, width, height, pixels);
  };
  Paint(*shapes, min, scale, width, height, texture->MutablePixels());
  texture->Filter = engine::FilterMode::Bilinear;
  texture->Wrap = engine::WrapMode::Clamp;
  texture->Mipmaps = false;
  texture->Apply();
  engine::Textures::Register(texture);

  // The picture covers exactly its pixels; the UI scale of the set stays.
  const Vec2 covered{static_cast<float>(width) / scale, static_cast<float>(height) / scale};
  const Vec2 unitsPerMetre{info.MapRealWorldSize.x != 0 ? info.MapSize.x / info.MapRealWorldSize.x : 0.1f,
                           info.MapRealWorldSize.y != 0 ? info.MapSize.y / info.MapRealWorldSize.y : 0.1f};
  info.Map = name;
  info.MapOrigin = min;
  info.MapRealWorldSize = covered;
  info.MapSize = {covered.x * unitsPerMetre.x, covered.y * unitsPerMetre.y};
  return info;
}

}  // namespace Game::Minimap
