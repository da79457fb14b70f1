// A light on a scene object. Directional lights shine along the object's forward
// axis; the renderer uses the brightest enabled one (with its shadows when quality
// allows). Point and spot lights are kept as data and not drawn yet.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Cloneable<Light> {
 public:
  Light() = default;
  Light(const Light& o)
      : Cloneable<Light>(o), Type(o.Type), LightColor(o.LightColor), Intensity(o.Intensity), Shadows(o.Shadows),
        ShadowStrength(o.ShadowStrength), Range(o.Range) {}
  ~Light() override { RenderRegistry<Light>::Remove(*this); }

  LightType Type = LightType::Directional;
  Color LightColor = Color::White();
  float Intensity = 1.f;
  LightShadows Shadows = LightShadows::Soft;
  float ShadowStrength = 0.8f;  // 0: no darkening, 1: full
  float Range = 10.f;

  // The brightest enabled directional light, or nullptr.
  static Light* MainDirectional();

  void OnEnable() override { RenderRegistry<Light>::Add(*this); }
  void OnDisable() override { RenderRegistry<Light>::Remove(*this); }
  RegistrySlot& Slot() { return _slot; }

 private:
  RegistrySlot _slot;
};

}  // namespace engine
