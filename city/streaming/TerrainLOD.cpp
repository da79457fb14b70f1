#include "city/streaming/TerrainLOD.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace taWorldManager {

float TerrainLOD::PixelErrorAt(float distance) {
  float t = std::clamp((distance - kNearDistance) / (kFarDistance - kNearDistance), 0.f, 1.f);
  return kNearPixelError + (kFarPixelError - kNearPixelError) * t;
}

void TerrainLOD::Awake() {
  _transform = &GetTransform();
  if (!_renderer) _renderer = GetComponent<engine::Terrain>();
}

void TerrainLOD::Start() {
  if (engine::Camera* main = engine::Camera::Main()) _mainCameraTransform = &main->GetSceneObject();
}

void TerrainLOD::Update() {
  if (!_renderer || !_mainCameraTransform) return;
  // The distance to the terrain's nearest point: a camera standing on a large tile sees
  // the ground at its feet in full detail however far the tile's middle is.
  engine::Vec3 eye = _mainCameraTransform->GetTransform().Position();
  engine::Vec3 corner = _transform->Position();
  const engine::Bounds& b = _renderer->LocalBounds();
  engine::Vec3 nearest = engine::Vec3::Max(corner + b.Min, engine::Vec3::Min(corner + b.Max, eye));
  _distance = engine::Vec3::Distance(nearest, eye);
  _renderer->SetHeightmapPixelError(PixelErrorAt(_distance));
}

}  // namespace taWorldManager
