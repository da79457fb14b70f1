// The minimap's picture, drawn from a level's own layout: ground, water, roads and
// building blocks as rectangles seen from above (x right, z up), painted in that
// order into a texture registered under a name that an Image shows as its sprite.
// FromScene reads the layout off the loaded scenes' box colliders by layer ("Default"
// ground, "Water", "Road", "Building"); triggers and moving bodies are left out.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "framework/state/MinimapInfo.h"

namespace Game::Minimap {

struct MinimapLayout {
  enum class Kind { Ground, Water, Road, Block };
  struct Shape {
    Kind What = Kind::Ground;
    engine::Vec2 Min, Max;  // world (x, z) corners
  };
  std::vector<Shape> Shapes;

  // The union of the shapes' extents; zero size when empty.
  void Bounds(engine::Vec2& min, engine::Vec2& max) const;
  // The layout of the loaded scenes.
  static MinimapLayout FromScene();
};

struct MinimapPicture {
  static constexpr float kPixelsPerMetre = 0.5f;
  static constexpr int kMaxPixels = 2048;

  // Paints layout into the texture name and returns info with the picture's name and
  // extent (the layout's bounds plus margin metres); the UI scale of info (MapSize per
  // MapRealWorldSize) is kept. An empty layout leaves info as it is (logged).
  static Scriptables::MinimapInfo Render(const MinimapLayout& layout, const std::string& name,
                                         Scriptables::MinimapInfo info, float margin = 20);
  static engine::Color ColorOf(MinimapLayout::Kind kind);
  static engine::Color Background();
};

}  // namespace Game::Minimap
