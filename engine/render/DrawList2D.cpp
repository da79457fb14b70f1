/*
 * Gathers triangles into shared vertex and index buffers and splits the indices into draw
 * commands, one per run of equal texture and clip. The Add methods take their command from
 * CommandFor, append indices at the end and raise its count, which keeps each command's run
 * contiguous. The clip stack affects only what is added after a push or pop.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {

void DrawList2D::Clear() {
  _vertices.clear();
  _indices.clear();
  _commands.clear();
  // A push left without its pop does not carry over into the next use of the list.
  _clipStack.clear();
}

// The reference holds only until the next command is added, since the vector may move its
// elements.
DrawCommand2D& DrawList2D::CommandFor(const std::string& texture) {
  bool clip = !_clipStack.empty();
  Rect cr = clip ? _clipStack.back() : Rect{};
  if (!_commands.empty()) {
    auto& last = _commands.back();
    bool sameClip = last.Clip == clip && (!clip || (last.ClipRect.X == cr.X && last.ClipRect.Y == cr.Y &&
                                                    last.ClipRect.Width == cr.Width && last.ClipRect.Height == cr.Height));
    // Only the last command can grow: joining an earlier one would break its index run and the
    // blending order. Two quads alike and a third with another texture give runs (0, 12) and (12,
    // 6).
    if (last.Texture == texture && sameClip) return last;
  }
  DrawCommand2D c;
  c.Texture = texture;
  c.FirstIndex = static_cast<std::uint32_t>(_indices.size());
  c.Clip = clip;
  c.ClipRect = cr;
  _commands.push_back(c);
  return _commands.back();
}

void DrawList2D::AddTriangles(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                              const std::string& texture) {
  if (indices.empty()) return;
  auto base = static_cast<std::uint32_t>(_vertices.size());
  std::vector<std::uint32_t> kept;
  kept.reserve(indices.size());
  // One or two indices left over at the end are dropped: 7 make two triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
      continue;  // a bad index would read past the buffer
    kept.insert(kept.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
  }
  if (kept.empty()) return;
  DrawCommand2D& c = CommandFor(texture);  // before the indices: it records where they start
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  _indices.insert(_indices.end(), kept.begin(), kept.end());
  c.IndexCount += static_cast<std::uint32_t>(kept.size());
}

void DrawList2D::AddQuad(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Vertex2D& d,
                         const std::string& texture) {
  DrawCommand2D& cmd = CommandFor(texture);  // before the indices: it records where they start
  auto base = static_cast<std::uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), {a, b, c, d});
  _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  cmd.IndexCount += 6;
}

void DrawList2D::AddRect(const Rect& r, const Color& tint, const std::string& texture, Vec2 uv0, Vec2 uv1) {
  AddQuad({{r.X, r.Y}, {uv0.x, uv0.y}, tint}, {{r.X + r.Width, r.Y}, {uv1.x, uv0.y}, tint},
          {{r.X + r.Width, r.Y + r.Height}, {uv1.x, uv1.y}, tint}, {{r.X, r.Y + r.Height}, {uv0.x, uv1.y}, tint},
          texture);
}

void DrawList2D::PushClip(const Rect& r) {
  Rect c = r;
  if (!_clipStack.empty()) {
    const Rect& p = _clipStack.back();
    float x0 = std::max(c.X, p.X), y0 = std::max(c.Y, p.Y);
    float x1 = std::min(c.X + c.Width, p.X + p.Width), y1 = std::min(c.Y + c.Height, p.Y + p.Height);
    // A parent spanning 0..100 and a child at 80 with width 50 give 80..100, width 20. Without
    // overlap the size is 0 and clipping stays on.
    c = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  _clipStack.push_back(c);
}

void DrawList2D::PopClip() {
  if (!_clipStack.empty()) _clipStack.pop_back();
}

}  // namespace engine
