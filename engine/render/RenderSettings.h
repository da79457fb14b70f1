// Scene-wide look: ambient light, linear fog and the sky colour that Skybox cameras
// clear to. Engine-wide values; World::Reset puts the defaults back.
#pragma once
#include "engine/math/Vec.h"

namespace engine {

enum class FogMode { Linear };

struct RenderSettings {
  static inline Color AmbientLight{0.4f, 0.42f, 0.46f, 1.f};
  static inline bool Fog = false;
  static inline FogMode FogKind = FogMode::Linear;
  static inline float FogStartDistance = 60.f;  // metres from the camera
  static inline float FogEndDistance = 150.f;
  static inline Color FogColor{0.62f, 0.70f, 0.78f, 1.f};
  static inline Color SkyboxColor{0.50f, 0.68f, 0.88f, 1.f};

  // How much of a surface's colour survives at a distance: 1 before the fog starts,
  // 0 from its end on (1 everywhere when fog is off).
  static float FogVisibility(float distance);
  static void ResetToDefaults();
};

}  // namespace engine
