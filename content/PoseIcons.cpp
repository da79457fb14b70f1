#include "content/PoseIcons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kSize = 96;

struct Stroke {
  Vec2 a, b;
  float width;
};

// Distance from p to the segment ab.
float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
  Vec2 d = ap - ab * t;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// The bike seen from the side, facing right: two wheels and the frame (units 0..1).
std::vector<Stroke> Bike() {
  return {{{0.30f, 0.36f}, {0.62f, 0.36f}, 0.035f},   // frame
          {{0.62f, 0.36f}, {0.74f, 0.24f}, 0.03f},    // fork
          {{0.30f, 0.36f}, {0.24f, 0.24f}, 0.03f},    // swing arm
          {{0.40f, 0.40f}, {0.55f, 0.40f}, 0.04f}};   // seat and tank
}

struct Icon {
  const char* Name;
  std::vector<Stroke> Rider;  // limbs and body
  Vec2 Head;
};

std::vector<Icon> Icons() {
  return {
      {"Ground Touch",
       {{{0.44f, 0.44f}, {0.50f, 0.64f}, 0.05f},   // body leaning to the ground
        {{0.50f, 0.62f}, {0.68f, 0.46f}, 0.03f},   // arm on the bar
        {{0.48f, 0.58f}, {0.30f, 0.12f}, 0.03f},   // arm down to the road
        {{0.44f, 0.44f}, {0.54f, 0.30f}, 0.035f}},  // leg
       {0.54f, 0.72f}},
      {"Leg Out",
       {{{0.44f, 0.44f}, {0.48f, 0.66f}, 0.05f},
        {{0.48f, 0.62f}, {0.66f, 0.50f}, 0.03f},
        {{0.44f, 0.44f}, {0.20f, 0.52f}, 0.035f},   // leg out behind
        {{0.44f, 0.44f}, {0.54f, 0.30f}, 0.035f}},
       {0.50f, 0.75f}},
      {"No Hands",
       {{{0.44f, 0.44f}, {0.44f, 0.68f}, 0.05f},
        {{0.44f, 0.64f}, {0.30f, 0.86f}, 0.03f},    // both arms up
        {{0.44f, 0.64f}, {0.58f, 0.86f}, 0.03f},
        {{0.44f, 0.44f}, {0.54f, 0.30f}, 0.035f}},
       {0.44f, 0.77f}},
      {"Seat Stand",
       {{{0.46f, 0.56f}, {0.50f, 0.78f}, 0.05f},    // standing on the seat
        {{0.50f, 0.74f}, {0.68f, 0.48f}, 0.03f},
        {{0.46f, 0.56f}, {0.42f, 0.42f}, 0.035f},
        {{0.46f, 0.56f}, {0.52f, 0.42f}, 0.035f}},
       {0.52f, 0.87f}},
      {"Superman",
       {{{0.58f, 0.54f}, {0.30f, 0.60f}, 0.05f},    // body stretched out behind
        {{0.58f, 0.54f}, {0.68f, 0.46f}, 0.03f},    // hands on the bar
        {{0.30f, 0.60f}, {0.12f, 0.64f}, 0.035f}},  // legs flying
       {0.66f, 0.60f}},
  };
}

}  // namespace

void RegisterPoseIcons() {
  const std::vector<Stroke> bike = Bike();
  for (const Icon& icon : Icons()) {
    std::string name = std::string("PoseIcons/") + icon.Name;
    if (engine::SpriteAtlas::Has(name)) continue;
    std::vector<Stroke> strokes = bike;
    strokes.insert(strokes.end(), icon.Rider.begin(), icon.Rider.end());
    Vec2 head = icon.Head;
    engine::SpriteAtlas::Add(name, kSize, kSize, [strokes, head](int x, int y) {
      Vec2 p{(static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize};
      // Soft edges a pixel wide: the coverage of the nearest shape.
      float edge = 1.f / kSize;
      float cover = 0;
      for (const Stroke& s : strokes) cover = std::max(cover, std::clamp((s.width - ToSegment(p, s.a, s.b)) / edge, 0.f, 1.f));
      for (Vec2 wheel : {Vec2{0.24f, 0.22f}, Vec2{0.74f, 0.22f}}) {
        float r = std::sqrt((p.x - wheel.x) * (p.x - wheel.x) + (p.y - wheel.y) * (p.y - wheel.y));
        cover = std::max(cover, std::clamp((0.025f - std::fabs(r - 0.11f)) / edge, 0.f, 1.f));  // tyre ring
      }
      float rh = std::sqrt((p.x - head.x) * (p.x - head.x) + (p.y - head.y) * (p.y - head.y));
      cover = std::max(cover, std::clamp((0.065f - rh) / edge, 0.f, 1.f));
      // On a dark round badge, so it reads over the street.
      float rc = std::sqrt((p.x - 0.5f) * (p.x - 0.5f) + (p.y - 0.5f) * (p.y - 0.5f));
      float badge = std::clamp((0.49f - rc) / edge, 0.f, 1.f) * 0.75f;
      float a = cover + badge * (1 - cover);
      if (a <= 0) return Color{0, 0, 0, 0};
      float white = cover / a;
      return Color{0.1f + 0.9f * white, 0.11f + 0.89f * white, 0.14f + 0.86f * white, a};
    });
  }
}

}  // namespace content
