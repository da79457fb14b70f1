// An axis-aligned rectangle: X, Y is its minimum corner, Width and Height its size.
// Contains includes the minimum edges and the maximum edges.
#pragma once
#include <algorithm>

#include "engine/math/Vec.h"

namespace engine {

struct Rect {
  float X = 0, Y = 0, Width = 0, Height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : X(x), Y(y), Width(w), Height(h) {}
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  constexpr bool operator==(const Rect&) const = default;

  constexpr float XMin() const { return X; }
  constexpr float YMin() const { return Y; }
  constexpr float XMax() const { return X + Width; }
  constexpr float YMax() const { return Y + Height; }
  constexpr Vec2 Min() const { return {X, Y}; }
  constexpr Vec2 Max() const { return {X + Width, Y + Height}; }
  constexpr Vec2 Size() const { return {Width, Height}; }
  constexpr Vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= X && p.y >= Y && p.x <= X + Width && p.y <= Y + Height; }
  constexpr bool Overlaps(const Rect& o) const {
    return o.XMax() > X && o.X < XMax() && o.YMax() > Y && o.Y < YMax();
  }
  // The common part of two rectangles; empty (zero size) when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return MinMax(x0, y0, x1, y1);
  }
};

}  // namespace engine
