// The city level's looks for the windowed ride: its boxes share one mesh per size (so
// equal boxes draw in one instanced batch), buildings get varied facades with window
// bands and a roof, the blocks pavements, the streets lane markings, the parked cars
// glass, wheels and lights, the cones a cone shape, the avenue street lights; and a
// city sky, fog and sun. Purely visual: nothing here has a collider or a body, so the
// level rides exactly as it does headless.
#pragma once
#include "engine/math/Vec.h"

namespace content {

struct CityLooks {
  static constexpr engine::Color Sky{0.55f, 0.72f, 0.93f};
  static constexpr engine::Color Pavement{0.58f, 0.57f, 0.55f};
  static constexpr engine::Color Marking{0.93f, 0.93f, 0.88f};
  static constexpr float FogStart = 120;
  static constexpr float FogEnd = 650;

  // True while the loaded scenes hold the city level.
  static bool CityLoaded();
  // Dresses the loaded city level once; returns the renderers added (0 when the city
  // is not loaded or already dressed).
  static int Dress();
};

}  // namespace content
