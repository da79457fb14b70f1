/*
 * Turns drags into momentum that rotates the pivot and fades frame by frame, so the view glides on
 * after release.
 */
#include "menus/stickers/StickerPlacerCameraController.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Code::Stickers {

void StickerPlacerCameraController::Start() {
  if (_pivot) _originalPosition = _pivot->GetTransform().Position();
}

void StickerPlacerCameraController::AddMomentum(float dx, float dy) {
  if (!TickCamera) return;
  _cameraMovementMomentumX += dx * 0.5f;
  _cameraMovementMomentumY += dy * -0.1f;
}

void StickerPlacerCameraController::ChangePivotPosition(const engine::Vec3& p) {
  if (!_pivot) return;
  // Ends a move still running, so that two tweens do not pull the pivot to different places.
  engine::Tweens::Kill(_pivot->GetTransform());
  engine::Tweens::Move(_pivot->GetTransform(), p, 0.3f);
}

void StickerPlacerCameraController::Tick() {
  if (TickCamera && _pivot) {
    auto& t = _pivot->GetTransform();
    t.SetLocalEulerAngles(t.LocalEulerAngles() +
                          engine::Vec3{_cameraMovementMomentumY * 0.16f, _cameraMovementMomentumX * 0.16f, 0});
  }
  // Decays even while TickCamera is off. A 100 pixel sideways drag adds 50, turns the pivot 8
  // degrees this frame and leaves 45.
  _cameraMovementMomentumX -= _cameraMovementMomentumX * 0.1f;
  _cameraMovementMomentumY -= _cameraMovementMomentumY * 0.1f;
}

}  // namespace Code::Stickers
