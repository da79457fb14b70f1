// A level's sky and light, set once by the level's build: the colour behind everything
// (the skybox colour, which cameras clear to), a haze of the same colour that hides the
// far end (fog), the sun and the ambient light. Purely visual; headless it costs nothing.
#pragma once
#include "engine/math/Vec.h"

namespace content {

struct LevelSky {
  engine::Color Sky;
  float FogStart = 0;
  float FogEnd = 0;
  engine::Vec3 SunAngles;  // Euler angles, degrees
  float SunIntensity = 1;
  engine::Color Ambient;

  // Puts this sky in the render settings and on the scene's sun (made when there is none).
  void Apply() const;
};

}  // namespace content
