// The minimap's picture, drawn from a level's own layout: ground, water, roads and
// building blocks as rectangles seen from above (x right, z up), painted in that
// order into a texture registered under a name that an Image shows as its sprite.
// FromScene reads the layout off the loaded scenes' box colliders by layer ("Default"
// ground, "Water", "Road", "Building"); triggers and moving bodies are left out.
#pragma once
#include <memory>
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

// The minimap shows a few hundred metres of a picture that covers the whole level: this
// keeps only a square of kPixels around the player in a texture of its own, painted
// from the layout exactly as the whole picture would be (same pixels, same extent and
// info), and paints it again around the player once they come within a quarter of its
// edge. The whole picture's name is registered as one pixel of the background, so an
// image showing it is that colour where the window does not lie over it.
class MinimapWindow {
 public:
  static constexpr int kPixels = 512;

  // Plans the picture as MinimapPicture::Render would and returns info as it does; the
  // window texture is name + "/Window". Null when the layout is empty (logged).
  static std::shared_ptr<MinimapWindow> Render(const MinimapLayout& layout, const std::string& name,
                                               Scriptables::MinimapInfo& info, float margin = 20);
  const std::string& TextureName() const { return _texture; }
  // Moves the window around world point (x, z) when it nears the edge; true when it moved.
  bool Follow(engine::Vec2 world);
  // The window's corners as fractions of the whole picture (bottom-left, top-right).
  engine::Vec2 Min01() const;
  engine::Vec2 Max01() const;

 private:
  void PaintAt(int x0, int y0);
  std::shared_ptr<const std::vector<MinimapLayout::Shape>> _shapes;
  engine::Vec2 _min;
  float _scale = 1;
  int _width = 1, _height = 1;  // the whole picture, pixels
  int _w = 1, _h = 1;           // the window, pixels
  int _x0 = -1, _y0 = -1;       // the window's bottom-left pixel in the whole picture
  std::string _texture;
};

}  // namespace Game::Minimap
