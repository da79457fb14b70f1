// Lowers a terrain's height-map detail with the main camera's distance to it (to its
// nearest point, so the ground under a rider on a large tile stays detailed): the pixel
// error is 10 up to 10 m, 100 from 500 m, linear between. The camera is the main
// camera when the component starts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Terrain.h"

namespace taWorldManager {

class TerrainLOD : public engine::Cloneable<TerrainLOD> {
 public:
  static constexpr float kNearDistance = 10, kFarDistance = 500;
  static constexpr float kNearPixelError = 10, kFarPixelError = 100;

  engine::Ref<engine::Terrain> _renderer;
  float _distance = 0;

  // The pixel error for a camera distance in metres.
  static float PixelErrorAt(float distance);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::SceneObject> _mainCameraTransform;
  engine::Transform* _transform = nullptr;
};

}  // namespace taWorldManager
