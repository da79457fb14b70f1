/*
 * Turns the UI system's draw list into textured and plain quads and triangles in a DrawList2D.
 * Paint walks the items in order, wraps clipped ones in a push and pop of their clip rectangle,
 * and hands them to a painter chosen by the graphic's dynamic type. The painters work in the unit
 * square of a box built from the item's corners, so rotated and scaled graphics need no special
 * case. Attach registers Paint as a renderer overlay, after making text layout measure with the
 * same font that the painter draws with.
 */
#include "engine/app/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/app/TextLayout.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// A graphic's box: screen position of a point given in the box's unit square.
struct Box {
  Vec2 origin, ex, ey;  // bottom-left corner, full width and full height edges
  Vec2 At(float s, float t) const { return origin + ex * s + ey * t; }
};

// Corners run bottom-left, top-left, top-right, bottom-right, so 3 minus 0 is the width edge and 1
// minus 0 the height edge. Corner 2 is not read: the box is taken to be a parallelogram.
Box BoxOf(const UIDrawItem& item) {
  return {item.Corners[0], item.Corners[3] - item.Corners[0], item.Corners[1] - item.Corners[0]};
}

Vertex2D V(Vec2 p, Vec2 uv, const Color& c) { return {p, uv, c}; }

Vec2 LerpUv(const SpriteFrame& f, float s, float t) {
  return {f.Uv0.x + (f.Uv1.x - f.Uv0.x) * s, f.Uv0.y + (f.Uv1.y - f.Uv0.y) * t};
}

// Part [s0,s1] x [t0,t1] of the box and the frame.
void AddPart(DrawList2D& list, const Box& b, const SpriteFrame& f, const std::string& tex, const Color& c, float s0,
             float t0, float s1, float t1) {
  // The same fractions pick the position and the uv, so a partial quad uncovers part of the sprite
  // instead of squeezing all of it in.
  list.AddQuad(V(b.At(s0, t0), LerpUv(f, s0, t0), c), V(b.At(s1, t0), LerpUv(f, s1, t0), c),
               V(b.At(s1, t1), LerpUv(f, s1, t1), c), V(b.At(s0, t1), LerpUv(f, s0, t1), c), tex);
}

// Where a ray from c (unit-square coordinates) at angle a leaves the square.
Vec2 RayToEdge(Vec2 c, float a) {
  // Finds the smallest distance at which the ray meets a side it is heading for. From (0.5, 0.5)
  // at angle 0, dx is 1 and t is 0.5, which gives (1, 0.5). Directions within 1e-6 of parallel to
  // a side skip that side, which avoids dividing by almost zero; the final clamp removes rounding
  // that would put the point just outside.
  float dx = std::cos(a), dy = std::sin(a);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  return {std::clamp(c.x + dx * t, 0.f, 1.f), std::clamp(c.y + dy * t, 0.f, 1.f)};
}

// A radial fill: a fan from centre c sweeping `sweep` radians from `start`
// (counter-clockwise positive), cut at the square's edges.
void AddRadial(DrawList2D& list, const Box& b, const SpriteFrame& f, const std::string& tex, const Color& col,
               Vec2 c, float start, float sweep) {
  if (std::fabs(sweep) < 1e-5f) return;
  std::vector<float> angles{start};
  // The square's corners seen from c lie where the edge bends: include those inside the sweep.
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Vec2& k : corners) {
    Vec2 d = k - c;
    // A corner that is the centre itself, as in a quarter fill, has no direction; atan2 would
    // still answer 0 and add a false bend.
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
    float a = std::atan2(d.y, d.x);
    // Bring a into the sweep's range.
    float rel = a - start;
    float twoPi = 2 * Mathf::PI;
    if (sweep > 0) {
      // fmod keeps the sign of its first argument, so a negative remainder is moved up one turn to
      // measure the angle in the sweep's own direction. The strict comparisons below leave out
      // corners exactly at the start or end, which are in the list anyway.
      rel = std::fmod(rel, twoPi);
      if (rel < 0) rel += twoPi;
      if (rel > 0 && rel < sweep) angles.push_back(start + rel);
    } else {
      // Mirror of the branch above for clockwise sweeps: rel ends up in (-2π, 0]. With start -π/2
      // and a corner at 3π/4, rel is 5π/4 and becomes -3π/4, which a sweep of -π includes.
      rel = std::fmod(rel, twoPi);
      if (rel > 0) rel -= twoPi;
      if (rel < 0 && rel > sweep) angles.push_back(start + rel);
    }
  }
  angles.push_back(start + sweep);
  // Only the corners between the first and last entries are sorted, in the direction of travel.
  // The corner loop finds them in a fixed order that need not match the sweep, and a fan built out
  // of order would fold over itself.
  std::sort(angles.begin() + 1, angles.end() - 1, [&](float x, float y) { return sweep > 0 ? x < y : x > y; });
  std::vector<Vertex2D> verts{V(b.At(c.x, c.y), LerpUv(f, c.x, c.y), col)};
  for (float a : angles) {
    Vec2 p = RayToEdge(c, a);
    verts.push_back(V(b.At(p.x, p.y), LerpUv(f, p.x, p.y), col));
  }
  std::vector<std::uint32_t> idx;
  // Vertex 0 is the centre and neighbouring edge points share a triangle. Half of a full-circle
  // fill has a start, two corners and an end, so four edge points make three triangles.
  for (std::uint32_t i = 1; i + 1 < verts.size(); ++i) idx.insert(idx.end(), {0, i, i + 1});
  list.AddTriangles(verts, idx, tex);
}

// A sliced image: the frame's border kept at its pixel size (times the canvas scale)
// in the corners and along the edges, the middle stretched. Borders wider than the
// box shrink evenly so opposite ones meet.
void AddSliced(DrawList2D& list, const Box& b, const SpriteFrame& f, const std::string& tex, const Color& c,
               float scale) {
  // Lengths of the edge vectors, so a rotated box still gives its true width and height on screen.
  const float w = std::hypot(b.ex.x, b.ex.y), h = std::hypot(b.ey.x, b.ey.y);
  // Without a size for both box and frame the divisions below have no meaning, so the whole frame
  // is stretched over the box.
  if (w <= 0 || h <= 0 || f.Width <= 0 || f.Height <= 0) return AddPart(list, b, f, tex, c, 0, 0, 1, 1);
  // Border holds left, bottom, right and top in x, y, z and w. These are screen sizes, while the
  // uv cuts below use the unscaled border.
  float l = f.Border.x * scale, bo = f.Border.y * scale, r = f.Border.z * scale, t = f.Border.w * scale;
  // For example, left and right borders of 30 in a box 40 wide give k = 2/3, so both become 20 and
  // the middle column vanishes.
  if (l + r > w) {
    const float k = w / (l + r);
    l *= k, r *= k;
  }
  if (bo + t > h) {
    const float k = h / (bo + t);
    bo *= k, t *= k;
  }
  // Cut positions as fractions of the box, and below as fractions of the frame. A border of 10 at
  // scale 2 in a box 100 wide cuts at 0.2 and 0.8; in a frame 40 wide the same border cuts the uv
  // at 0.25 and 0.75.
  const float xs[4] = {0, l / w, 1 - r / w, 1};
  const float ys[4] = {0, bo / h, 1 - t / h, 1};
  const float us[4] = {0, f.Border.x / f.Width, 1 - f.Border.z / f.Width, 1};
  const float vs[4] = {0, f.Border.y / f.Height, 1 - f.Border.w / f.Height, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips cells without area: those of a zero border, or the middle when the borders have
      // shrunk to meet.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const Vec2 uv0 = LerpUv(f, us[i], vs[j]), uv1 = LerpUv(f, us[i + 1], vs[j + 1]);
      list.AddQuad(V(b.At(xs[i], ys[j]), uv0, c), V(b.At(xs[i + 1], ys[j]), {uv1.x, uv0.y}, c),
                   V(b.At(xs[i + 1], ys[j + 1]), uv1, c), V(b.At(xs[i], ys[j + 1]), {uv0.x, uv1.y}, c), tex);
    }
}

// A tiled image: the sprite repeated at its pixel size (times the canvas scale) from
// the bottom-left corner, the last row and column cut to the box.
void AddTiled(DrawList2D& list, const Box& b, const SpriteFrame& f, const std::string& tex, const Color& c,
              float scale) {
  const float w = std::hypot(b.ex.x, b.ex.y), h = std::hypot(b.ey.x, b.ey.y);
  const float tw = f.Width * scale, th = f.Height * scale;
  // Tiles under one pixel are drawn as a single stretched frame, which also keeps the divisions by
  // tw and th below away from zero.
  if (w <= 0 || h <= 0 || tw < 1 || th < 1) return AddPart(list, b, f, tex, c, 0, 0, 1, 1);
  // Rounded up so that a partly visible last column or row is counted.
  const int nx = static_cast<int>(std::ceil(w / tw)), ny = static_cast<int>(std::ceil(h / th));
  if (static_cast<long>(nx) * ny > 4096) return AddPart(list, b, f, tex, c, 0, 0, 1, 1);  // too fine to tile
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const float x0 = i * tw / w, y0 = j * th / h;
      const float x1 = std::min(1.f, (i + 1) * tw / w), y1 = std::min(1.f, (j + 1) * th / h);
      // The share of the tile that is visible. In a box 100 wide with tiles of 40, the third tile
      // spans 0.8 to 1, so u1 is 0.2 * 100 / 40 = 0.5 and half of the sprite is shown at its
      // normal size.
      const float u1 = (x1 - x0) * w / tw, v1 = (y1 - y0) * h / th;
      const Vec2 uv0 = LerpUv(f, 0, 0), uv1 = LerpUv(f, u1, v1);
      list.AddQuad(V(b.At(x0, y0), uv0, c), V(b.At(x1, y0), {uv1.x, uv0.y}, c), V(b.At(x1, y1), uv1, c),
                   V(b.At(x0, y1), {uv0.x, uv1.y}, c), tex);
    }
}

// Converts sprite pixels to screen pixels; a graphic outside a canvas counts as unscaled.
float CanvasScale(const Graphic& g) {
  if (Canvas* c = g.GetRectTransform().RootCanvas()) return c->ScaleFactor();
  return 1;
}

// Resolves the sprite, fits the box to its proportions if asked, then picks a drawing routine by
// image type. Radial fills are the only case that reaches the end of the function.
void PaintImage(DrawList2D& list, const Image& img, const UIDrawItem& item) {
  SpriteFrame frame;  // untextured: a plain rectangle
  std::string tex;
  if (!img.Sprite().empty()) {
    if (auto f = SpriteAtlas::Find(img.Sprite())) {
      frame = *f;
      tex = f->Texture;
    } else {
      // The set outlives the call, so a missing sprite is reported once per name and not once per
      // frame.
      static std::set<std::string> warned;
      if (warned.insert(img.Sprite()).second)
        Log::Warning("UI: no sprite named '" + img.Sprite() + "'; drawn as a plain rectangle");
    }
  }
  Box b = BoxOf(item);
  const Color& c = item.FinalColor;
  if (img.PreserveAspect() && frame.Width > 0 && frame.Height > 0) {
    float w = std::hypot(b.ex.x, b.ex.y), h = std::hypot(b.ey.x, b.ey.y);
    float want = static_cast<float>(frame.Width) / frame.Height;
    if (w > 0 && h > 0) {
      // Shrinks the longer direction about the box's centre. For a square sprite in a 200 by 100
      // box, want is 1 and k is 0.5: the origin moves a quarter of the width and the width halves.
      if (w / h > want) {
        float k = want * h / w;
        b.origin = b.origin + b.ex * ((1 - k) * 0.5f);
        b.ex = b.ex * k;
      } else {
        float k = w / want / h;
        b.origin = b.origin + b.ey * ((1 - k) * 0.5f);
        b.ey = b.ey * k;
      }
    }
  }
  // A sliced image that preserves its aspect does not return here and ends up as one stretched
  // part below.
  if (img.Type() == ImageType::Sliced && !img.PreserveAspect()) return AddSliced(list, b, frame, tex, c, CanvasScale(img));
  if (img.Type() == ImageType::Tiled && !tex.empty()) return AddTiled(list, b, frame, tex, c, CanvasScale(img));
  if (img.Type() != ImageType::Filled) {
    AddPart(list, b, frame, tex, c, 0, 0, 1, 1);
    return;
  }
  float fill = img.FillAmount();
  if (fill <= 0) return;
  int origin = img.FillOrigin();
  switch (img.FillMethod()) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the far side (right here, top for vertical); other values fill from
      // the left or bottom. A fill of 0.3 from the right covers 0.7 to 1.
      if (origin == 1) AddPart(list, b, frame, tex, c, 1 - fill, 0, 1, 1);
      else AddPart(list, b, frame, tex, c, 0, 0, fill, 1);
      return;
    case FillMethod::Vertical:
      if (origin == 1) AddPart(list, b, frame, tex, c, 0, 1 - fill, 1, 1);
      else AddPart(list, b, frame, tex, c, 0, 0, 1, fill);
      return;
    default:
      break;
  }
  // A full radial fill is the plain rectangle, so one quad replaces the fan.
  if (fill >= 1) {
    AddPart(list, b, frame, tex, c, 0, 0, 1, 1);
    return;
  }
  const float pi = Mathf::PI;
  float dir = img.FillClockwise() ? -1.f : 1.f;
  Vec2 centre;
  float start = 0, full = 0;
  switch (img.FillMethod()) {
    case FillMethod::Radial360: {
      centre = {0.5f, 0.5f};
      const float starts[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
      start = starts[std::clamp(origin, 0, 3)];
      full = 2 * pi;
      break;
    }
    case FillMethod::Radial180: {
      // From the middle of an edge (bottom, left, top, right), sweeping the half facing in.
      const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      // A clockwise sweep starts at cw and turns down by π. A counter-clockwise one starts at the
      // opposite end, cw - π, and turns up, so both cover the same half. From the bottom middle,
      // clockwise runs from π (left) over the top to 0 (right).
      const float cw[4] = {pi, pi / 2, 0, -pi / 2};  // clockwise sweeps start here
      int o = std::clamp(origin, 0, 3);
      centre = centres[o];
      start = img.FillClockwise() ? cw[o] : cw[o] - pi;
      full = pi;
      break;
    }
    case FillMethod::Radial90: {
      // From a corner: bottom-left, top-left, top-right, bottom-right.
      const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // Same scheme with a quarter turn: from the bottom-left corner, clockwise runs from π/2 (up)
      // to 0 (right), counter-clockwise from 0 to π/2.
      const float cw[4] = {pi / 2, 0, -pi / 2, pi};
      int o = std::clamp(origin, 0, 3);
      centre = centres[o];
      start = img.FillClockwise() ? cw[o] : cw[o] - pi / 2;
      full = pi / 2;
      break;
    }
    default:
      break;
  }
  // The sign carries the direction: a clockwise half-circle fill at 0.25 sweeps -π/4.
  AddRadial(list, b, frame, tex, c, centre, start, dir * full * fill);
}

// Borrows AddPart by dressing the uv rectangle up as a sprite frame.
void PaintRawImage(DrawList2D& list, const RawImage& img, const UIDrawItem& item) {
  SpriteFrame f;
  Rect uv = img.UvRect();
  f.Uv0 = {uv.X, uv.Y};
  f.Uv1 = {uv.X + uv.Width, uv.Y + uv.Height};
  AddPart(list, BoxOf(item), f, img.Texture(), item.FinalColor, 0, 0, 1, 1);
}

// The runs of the first n code points of runs.
std::vector<TextRun> Prefix(const std::vector<TextRun>& runs, int n) {
  std::vector<TextRun> out;
  for (const TextRun& run : runs) {
    if (n <= 0) break;
    // The whole run is copied first, so the cut piece keeps its styling and measures with the same
    // widths.
    TextRun cut = run;
    size_t bytes = 0;
    while (bytes < run.Text.size() && n > 0) {
      // Takes one lead byte, then its UTF-8 continuation bytes (top bits 10), so a character is
      // never split. The two bytes of "é" use up one of n.
      ++bytes;
      while (bytes < run.Text.size() && (static_cast<unsigned char>(run.Text[bytes]) & 0xC0) == 0x80) ++bytes;
      --n;
    }
    cut.Text = run.Text.substr(0, bytes);
    out.push_back(std::move(cut));
  }
  return out;
}

// The blinking caret of a focused text field, on its label at the caret position
// (single-line fields; half a second on, half off).
template <class At>
void PaintCaret(DrawList2D& list, const FontAtlas& font, const Text& text, const TextBox& box, At at) {
  SceneObject* parent = text.GetSceneObject().Parent();
  auto* field = parent ? parent->GetComponent<InputField>() : nullptr;
  // The field must name this very text as its label; otherwise other texts under the same parent
  // would draw a caret too.
  if (!field || !field->IsFocused() || field->TextComponent() != &text) return;
  if (std::fmod(Time::UnscaledTime(), 1.0f) >= 0.5f) return;
  const auto runs = text.Runs();
  // The caret stands where the text before it ends, measured without wrapping.
  const float before = MeasureText(font, Prefix(runs, field->CaretPosition()), 0, box.LineSpacing).x;
  const float all = MeasureText(font, runs, 0, box.LineSpacing).x;
  float x = before;
  switch (box.Alignment) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
      // Centred and right-aligned lines start further in, by an amount that depends on the whole
      // line. With a box 200 wide and a line of 80, centring adds 60.
      x += (box.Width - all) / 2;
      break;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
      x += box.Width - all;
      break;
    default:
      break;
  }
  const float size = text.FontSize() * 1.15f;
  const float y0 = (box.Height - size) / 2, y1 = y0 + size;
  // At least 2 box units wide, so small fonts keep a visible caret; at size 50 it is 4.
  const float w = std::max(2.f, text.FontSize() * 0.08f);
  const Color c = box.Color;
  list.AddQuad(V(at(Vec2{x, y0}), {}, c), V(at(Vec2{x + w, y0}), {}, c), V(at(Vec2{x + w, y1}), {}, c),
               V(at(Vec2{x, y1}), {}, c));
}

// Lays the text out in box units, with the origin at the bottom-left corner, then maps the glyphs
// and bars to the screen through `at`.
void PaintText(DrawList2D& list, const Text& text, const UIDrawItem& item) {
  auto font = FontAtlas::Default();
  if (!font) return;
  RectTransform& rt = text.GetRectTransform();
  Vec2 size = rt.Size();
  Box b = BoxOf(item);
  // Box units to screen: along the edges, or the canvas scale when the box is flat.
  float scale = 1;
  if (Canvas* c = rt.RootCanvas()) scale = c->ScaleFactor();
  // Screen movement for one box unit. A box 200 units wide whose edge is (400, 0) gives (2, 0), so
  // rotation and scale reach the glyphs.
  Vec2 ux = size.x > 1e-4f ? b.ex / size.x : Vec2{scale, 0};
  Vec2 uy = size.y > 1e-4f ? b.ey / size.y : Vec2{0, scale};

  TextBox box;
  box.Width = size.x;
  box.Height = size.y;
  box.Alignment = text.Alignment();
  box.Wrap = text.WordWrap();
  box.Overflow = text.Overflow();
  box.LineSpacing = text.LineSpacing();
  box.Color = item.FinalColor;
  TextLayoutResult r = LayoutText(*font, text.Runs(), box);
  auto at = [&](Vec2 p) { return b.origin + ux * p.x + uy * p.y; };
  // An empty text has nothing to draw, but a focused empty field still needs its caret.
  if (r.Glyphs.empty() && r.Bars.empty()) return PaintCaret(list, *font, text, box, at);
  if (r.Clip) {
    // Clip rectangles are upright, so a rotated box clips to the bounds of its four corners.
    Vec2 p[4] = {b.origin, b.origin + b.ex, b.origin + b.ey, b.origin + b.ex + b.ey};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    list.PushClip(Rect::MinMax(x0, y0, x1, y1));
  }
  const std::string& tex = font->TextureName();
  for (const PlacedGlyph& g : r.Glyphs) {
    list.AddQuad(V(at(g.Min), g.Uv0, g.Color), V(at({g.Max.x, g.Min.y}), {g.Uv1.x, g.Uv0.y}, g.Color),
                 V(at(g.Max), g.Uv1, g.Color), V(at({g.Min.x, g.Max.y}), {g.Uv0.x, g.Uv1.y}, g.Color), tex);
  }
  // Bars and BarColors run in parallel: entry i of one belongs to entry i of the other.
  for (size_t i = 0; i < r.Bars.size(); ++i) {
    const Rect& q = r.Bars[i];
    const Color& c = r.BarColors[i];
    list.AddQuad(V(at(q.Min()), {}, c), V(at({q.XMax(), q.Y}), {}, c), V(at(q.Max()), {}, c),
                 V(at({q.X, q.YMax()}), {}, c));
  }
  if (r.Clip) list.PopClip();
  // Painted after the pop, so the text's own clip does not cut a caret standing at the very end of
  // the line.
  PaintCaret(list, *font, text, box, at);
}

}  // namespace

void UiPainter::Paint(DrawList2D& list) {
  for (const UIDrawItem& item : UISystem::DrawList()) {
    if (!item.Source || item.FinalColor.a <= 0) continue;
    if (item.Clipped) {
      // An empty clip area hides the item. Leaving before the push keeps pushes and pops paired.
      if (item.Clip.Width <= 0 || item.Clip.Height <= 0) continue;
      list.PushClip(item.Clip);
    }
    if (auto* img = dynamic_cast<const Image*>(item.Source)) PaintImage(list, *img, item);
    else if (auto* raw = dynamic_cast<const RawImage*>(item.Source)) PaintRawImage(list, *raw, item);
    else if (auto* text = dynamic_cast<const Text*>(item.Source)) PaintText(list, *text, item);
    if (item.Clipped) list.PopClip();
  }
}

void UiPainter::InstallTextMeasurer() {
  if (!FontAtlas::Default()) return;
  // The measurer works on the text's runs, ignoring the string it is passed. A width of 0 stands
  // for no wrapping, as in the caret's measurements.
  Text::SetMeasurer([](const Text& text, std::string_view, float maxWidth) {
    auto font = FontAtlas::Default();
    return MeasureText(*font, text.Runs(), text.WordWrap() ? maxWidth : 0, text.LineSpacing());
  });
  // Sizes worked out with the previous measurer are out of date, so layout has to run again.
  UISystem::MarkLayoutDirty();
}

int UiPainter::Attach(Renderer& renderer) {
  InstallTextMeasurer();
  return renderer.AddOverlay([](DrawList2D& list, int, int) { Paint(list); });
}

}  // namespace engine
