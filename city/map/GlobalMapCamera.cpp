/*
 * Turns mouse drags into camera movement, with the world point under the first press as the fixed
 * reference.
 */
#include "city/map/GlobalMapCamera.h"

#include <algorithm>

#include "engine/input/Devices.h"

namespace Game::WorldMap {

void GlobalMapCamera::ZoomIn() {
  if (_camera) _camera->OrthographicSize = std::clamp(_camera->OrthographicSize + _zoomStep, _minZoom, _maxZoom);
}

void GlobalMapCamera::ZoomOut() {
  if (_camera) _camera->OrthographicSize = std::clamp(_camera->OrthographicSize - _zoomStep, _minZoom, _maxZoom);
}

void GlobalMapCamera::Update() {
  auto* mouse = engine::Mouse::Current();
  if (!_camera || !mouse) return;
  const engine::Vec3 pointer{mouse->Position().x, mouse->Position().y, 0};
  if (mouse->WasPressedThisFrame(engine::MouseButton::Left)) _dragOrigin = _camera->ScreenToWorldPoint(pointer);
  if (!mouse->IsPressed(engine::MouseButton::Left)) return;
  auto& t = _camera->GetTransform();
  // If x = 10 was grabbed and the pointer is now over x = 12, the camera moves by -2, which brings
  // 10 back under the pointer.
  t.SetPosition(t.Position() + (_dragOrigin - _camera->ScreenToWorldPoint(pointer)));
}

}  // namespace Game::WorldMap
