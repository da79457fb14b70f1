/*
 * Holds the scene-wide look as static values and turns a camera distance into a fog factor; the
 * defaults are written twice, in the definitions and in the reset, so a change to one must be made
 * in the other.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
// Puts the defaults back whenever the engine is reset (registered at start-up).
struct ResetHook {
  ResetHook() { World::Get().AddResetListener([] { RenderSettings::ResetToDefaults(); }); }
} gResetHook;
}  // namespace

Color RenderSettings::AmbientLight{0.4f, 0.42f, 0.46f, 1.f};
bool RenderSettings::Fog = false;
FogMode RenderSettings::FogKind = FogMode::Linear;
float RenderSettings::FogStartDistance = 60.f;
float RenderSettings::FogEndDistance = 150.f;
Color RenderSettings::FogColor{0.62f, 0.70f, 0.78f, 1.f};
Color RenderSettings::SkyboxColor{0.50f, 0.68f, 0.88f, 1.f};

float RenderSettings::FogVisibility(float distance) {
  // With the defaults, a distance of 105 gives (150 - 105) / 90 = 0.5. A span near zero or
  // negative becomes a hard step at the end distance, avoiding the division.
  if (!Fog) return 1.f;
  float span = FogEndDistance - FogStartDistance;
  if (span <= 1e-6f) return distance < FogEndDistance ? 1.f : 0.f;
  return std::clamp((FogEndDistance - distance) / span, 0.f, 1.f);
}

void RenderSettings::ResetToDefaults() {
  AmbientLight = {0.4f, 0.42f, 0.46f, 1.f};
  Fog = false;
  FogKind = FogMode::Linear;
  FogStartDistance = 60.f;
  FogEndDistance = 150.f;
  FogColor = {0.62f, 0.70f, 0.78f, 1.f};
  SkyboxColor = {0.50f, 0.68f, 0.88f, 1.f};
}

}  // namespace engine
