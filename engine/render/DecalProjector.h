// Projects a material onto the surfaces in front of its object: a box Size wide, high
// and deep (metres) along the object's forward axis, sampling the material's texture
// at uv * UvScale + UvBias (one cell of an atlas). The renderer does not draw decals
// yet; the projector carries what a decal pass needs.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"

namespace engine {

class DecalProjector : public Cloneable<DecalProjector> {
 public:
  std::shared_ptr<engine::Material> Material;
  Vec2 UvScale{1, 1};
  Vec2 UvBias{0, 0};
  Vec3 Size{1, 1, 1};
};

}  // namespace engine
