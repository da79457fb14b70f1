// The GPS arrows. UIGPSController is the HUD's arrow during a mission: from the bike
// camera toward the running leg's next objective (the pickup until the package is held,
// then the delivery), drawn with a ring of sprites, one per 6 degrees of bearing, index
// 0 straight ahead and rising clockwise. It hides from level start until a leg starts
// and again when the mission completes, is cancelled or free roam resumes. Bound in the
// container for the scene.
//
// GPSController is the older 3D arrow holder: it only shows and hides its arrow.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace Game::Missions {
class Mission;
}
namespace Game::Entities {
class MissionController;
}

namespace Game::Minimap {

class UIGPSController : public engine::Component {
 public:
  static constexpr float kDegreesPerSprite = 6;

  engine::Ref<engine::Image> _arrowImage;
  std::vector<std::string> _gpsSprites;          // the ring, 60 for the full circle
  engine::Ref<engine::SceneObject> _camera;      // the bike camera (found at start when unset)

  // The ring index for a bearing in degrees (negative: to the left), wrapped into the ring.
  static int SpriteIndex(float bearingDegrees, int spriteCount);
  // Degrees from the view's horizontal forward to the horizontal way to target, about up.
  static float Bearing(const engine::Vec3& viewPosition, const engine::Vec3& viewForward, const engine::Vec3& target);

  void Enable();
  void Disable();
  void OnMissionStarted();
  bool Shown() const;
  int CurrentSprite() const { return _currentSprite; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Missions::Mission* _current = nullptr;  // the running leg; forgotten once it ends
  int _currentSprite = -1;
};

class GPSController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _arrow;
  engine::Ref<engine::Camera> _gpsCamera;
  engine::Ref<Entities::MissionController> _missionController;
  engine::Ref<engine::SceneObject> _player;

  engine::SceneObject* Arrow() const { return _arrow.Get(); }
  engine::Camera* GpsCamera() const { return _gpsCamera.Get(); }

  void Enable();
  void Disable();
  // Off in free roam of the older mission controller.
  void Initialize();
};

}  // namespace Game::Minimap
