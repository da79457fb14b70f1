// Plain looks for scenes built from colliders alone (the test track): every static
// box and mesh collider without a renderer gets one in a colour for its kind (asphalt
// on the "Road" layer, dirt for objects named so, concrete otherwise), and a bike gets
// a simple body: frame, tank, seat, fork and two wheels in its paint colour. Purely
// visual: no collider or physics setting changes.
#pragma once
#include "engine/math/Vec.h"

namespace engine {
class SceneObject;
}

namespace content {

struct RideLooks {
  static constexpr engine::Color Asphalt{0.22f, 0.22f, 0.24f};
  static constexpr engine::Color Dirt{0.56f, 0.45f, 0.30f};
  static constexpr engine::Color Concrete{0.62f, 0.61f, 0.58f};
  static constexpr engine::Color BikePaint{0.86f, 0.12f, 0.10f};
  static constexpr engine::Color Rubber{0.06f, 0.06f, 0.06f};

  // Gives the loaded scenes' bare static colliders renderers; returns how many.
  static int DressStaticColliders();
  // Adds the bike's body under it (once; a second call does nothing).
  static void DressBike(engine::SceneObject& bike, engine::Color paint = BikePaint);
};

}  // namespace content
