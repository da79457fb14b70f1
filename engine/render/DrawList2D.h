// 2D drawing on top of the 3D picture: what the UI hands to the renderer each frame.
// Coordinates are screen pixels with the origin at the bottom-left corner, y up
// (the engine's screen convention). Each command draws a run of indexed triangles
// with one texture (by name in Textures; empty = plain white) inside an optional
// clip rectangle. Colours multiply the texture and are blended by their alpha.
// Plain data: it has no GL in it and can be built and checked headless.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Camera.h"

namespace engine {

struct Vertex2D {
  Vec2 Position;
  Vec2 Uv;
  Color Tint = Color::White();
};

struct DrawCommand2D {
  std::string Texture;  // empty: untextured
  std::uint32_t FirstIndex = 0;
  std::uint32_t IndexCount = 0;
  bool Clip = false;
  Rect ClipRect;  // pixels, used when Clip is set
};

class DrawList2D {
 public:
  const std::vector<Vertex2D>& Vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  const std::vector<DrawCommand2D>& Commands() const { return _commands; }
  bool Empty() const { return _commands.empty(); }
  void Clear();

  // An axis-aligned rectangle; uv (0,0)-(1,1) spans the texture unless given.
  void AddRect(const Rect& r, const Color& tint, const std::string& texture = {}, Vec2 uv0 = {0, 0},
               Vec2 uv1 = {1, 1});
  // Any four corners, counter-clockwise from bottom-left.
  void AddQuad(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Vertex2D& d,
               const std::string& texture = {});
  // Triangles with their own vertices (indices relative to the given vertices).
  void AddTriangles(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                    const std::string& texture = {});

  // Clips what follows to a rectangle (intersected with the enclosing clip).
  void PushClip(const Rect& r);
  void PopClip();

 private:
  DrawCommand2D& CommandFor(const std::string& texture);
  std::vector<Vertex2D> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<DrawCommand2D> _commands;
  std::vector<Rect> _clipStack;
};

}  // namespace engine
