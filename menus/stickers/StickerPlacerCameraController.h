// Sticker mode's orbit camera: while TickCamera is on, drags add momentum (x by 0.5,
// y by -0.1 per pixel) and the pivot's local Euler angles grow by 0.16 per unit of
// momentum each frame (y momentum pitches, x momentum yaws); both momenta lose 10 %
// each frame.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"

namespace Code::Stickers {

class StickerPlacerCameraController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _pivot;
  float RotationSpeed = 1, CameraMovementInertia = 0.1f;  // authored, not read
  float _cameraMovementMomentumX = 0, _cameraMovementMomentumY = 0;
  engine::Vec3 _originalPosition;
  bool TickCamera = false;

  void Start() override;
  void AddMomentum(float dx, float dy);
  void ChangePivotPosition(const engine::Vec3& p);
  void ResetPivotPosition() { ChangePivotPosition(_originalPosition); }
  void Tick();
};

}  // namespace Code::Stickers
