/*
 * Copies one level's look into the shared render settings and a directional light; applying
 * another sky replaces these values instead of blending with them.
 */
#include "content/LevelSky.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace content {

void LevelSky::Apply() const {
  engine::Light* sun = engine::Light::MainDirectional();
  // An existing main light is reused, so its angles and intensity are overwritten below.
  if (!sun) sun = &engine::SceneObject::Create("Sun").AddComponent<engine::Light>();
  sun->GetTransform().SetEulerAngles(SunAngles);
  sun->Intensity = SunIntensity;
  engine::RenderSettings::AmbientLight = Ambient;
  engine::RenderSettings::SkyboxColor = Sky;
  engine::RenderSettings::Fog = true;
  engine::RenderSettings::FogColor = Sky;
  engine::RenderSettings::FogStartDistance = FogStart;
  engine::RenderSettings::FogEndDistance = FogEnd;
}

}  // namespace content
