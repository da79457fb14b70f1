/*
 * Picks the strongest registered directional light in one pass; equal intensities go to the lowest
 * InstanceId, whatever the registry's order.
 */
#include "engine/render/Light.h"

namespace engine {

Light* Light::MainDirectional() {
  Light* best = nullptr;
  for (Light* l : RenderRegistry<Light>::Items()) {
    if (l->Type != LightType::Directional) continue;
    if (!best || l->Intensity > best->Intensity ||
        (l->Intensity == best->Intensity && l->InstanceId() < best->InstanceId()))
      best = l;
  }
  return best;
}

}  // namespace engine
