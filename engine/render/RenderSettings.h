// Scene-wide look: ambient light, linear fog and the sky colour that Skybox cameras
// clear to. Engine-wide values; World::Reset puts the defaults back.
#pragma once
#include "engine/math/Vec.h"

namespace engine {

enum class FogMode { Linear };

struct RenderSettings {
  // Defined in RenderSettings.cpp, so any use links the reset hook in with them.
  static Color AmbientLight;
  static bool Fog;
  static FogMode FogKind;
  static float FogStartDistance;  // metres from the camera
  static float FogEndDistance;
  static Color FogColor;
  static Color SkyboxColor;

  // How much of a surface's colour survives at a distance: 1 before the fog starts,
  // 0 from its end on (1 everywhere when fog is off).
  static float FogVisibility(float distance);
  static void ResetToDefaults();
};

}  // namespace engine
