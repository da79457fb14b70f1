// Projects a material onto the surfaces in front of its object: a box Size wide, high
// and deep (metres, whatever the scale of the object) facing the object's forward axis, its centre PivotDistance ahead of
// the object (a decal held off its surface reaches back onto it), sampling the
// material's texture at uv * UvScale + UvBias (one cell of an atlas), where uv runs
// 0..1 across the box's width (x) and height (y). It lands only on the meshes of its
// parent object (the mesh a sticker sits on), never on anything else in the box, and
// only on faces turned towards the projector.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class DecalProjector : public Cloneable<DecalProjector> {
 public:
  ~DecalProjector() override { RenderRegistry<DecalProjector>::Remove(*this); }

  std::shared_ptr<engine::Material> Material;
  Vec2 UvScale{1, 1};
  Vec2 UvBias{0, 0};
  Vec3 Size{1, 1, 1};
  float PivotDistance = 0;  // metres along forward from the object to the box's centre

  void OnEnable() override { RenderRegistry<DecalProjector>::Add(*this); }
  void OnDisable() override { RenderRegistry<DecalProjector>::Remove(*this); }
  RegistrySlot& Slot() { return _slot; }

 private:
  RegistrySlot _slot;
};

}  // namespace engine
