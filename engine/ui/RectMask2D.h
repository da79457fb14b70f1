// Clips the graphics below it (and pointer hits on them) to its own rect, shrunk by
// Padding: x left, y bottom, z right, w top, in canvas units. Masks inside masks clip
// to the common part. Clipping works on screen-aligned bounds.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"

namespace engine {

class RectMask2D : public Cloneable<RectMask2D> {
 public:
  Vec4 Padding() const { return _padding; }
  void SetPadding(Vec4 p);
  // The clip area in screen points.
  Rect ClipRect() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec4 _padding{};
};

}  // namespace engine
