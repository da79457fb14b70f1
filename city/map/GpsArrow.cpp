/*
 * Turns the direction to the mission's next objective into one sprite of a ring. Start subscribes
 * to the mission signals: a start stores the mission and shows the arrow, while completion,
 * cancelling and free roam forget it and hide the arrow. Update runs the chain from camera pose to
 * Bearing to SpriteIndex, and only while a mission is stored and the arrow is shown.
 */
#include "city/map/GpsArrow.h"

#include <cmath>

#include "bike/camera/CameraController.h"
#include "bike/seams/MissionSignals.h"
#include "city/missions/Mission.h"
#include "city/missions/MissionHosts.h"
#include "engine/core/SceneObject.h"
#include "framework/injection/Container.h"
#include "framework/signals/SceneBus.h"

namespace Game::Minimap {

using engine::Vec3;

int UIGPSController::SpriteIndex(float bearingDegrees, int spriteCount) {
  if (spriteCount <= 0 || !std::isfinite(bearingDegrees)) return 0;
  int index = static_cast<int>(bearingDegrees / kDegreesPerSprite);  // toward zero
  // The remainder keeps its sign, hence the correction after it. With 60 sprites, -9 degrees gives
  // -1 and becomes 59; 366 degrees gives 61 and wraps to 1.
  index %= spriteCount;
  if (index < 0) index += spriteCount;
  return index;
}

float UIGPSController::Bearing(const Vec3& viewPosition, const Vec3& viewForward, const Vec3& target) {
  Vec3 way = target - viewPosition;
  way.y = 0;
  // A target straight above, below or at the view has no level direction; the zero vector avoids
  // normalizing a zero length.
  way = way.Magnitude() < 1e-5f ? Vec3::Zero() : way.Normalized();
  // The view's pitch does not turn the arrow: both directions are taken level.
  Vec3 forward{viewForward.x, 0, viewForward.z};
  // A view looking straight up or down has no level forward either, so world forward stands in.
  if (forward.Magnitude() < 1e-5f) forward = Vec3::Forward();
  return Vec3::SignedAngle(forward.Normalized(), way, Vec3::Up());
}

void UIGPSController::Awake() { taJect::Container::Bind<UIGPSController>().To(this, *this); }

void UIGPSController::Start() {
  if (!_camera && taJect::Container::HasBinding<Game::Entities::CameraController>())
    if (auto* camera = taJect::Container::Find<Game::Entities::CameraController>())
      _camera = &camera->GetSceneObject();
  Signals::ListenWhile<Signals::MissionStartedSignal>(*this, [this] { OnMissionStarted(); });
  auto forget = [this] {
    // Cleared along with hiding, so Update cannot ask an ended mission for its objective.
    _current = nullptr;
    Disable();
  };
  Signals::ListenWhile<Signals::MissionCompletedSignal>(*this, forget);
  Signals::ListenWhile<Signals::StartMissionCanceledSignal>(*this, forget);
  Signals::ListenWhile<Signals::FreeRoamStartedSignal>(*this, forget);
  Disable();
}

void UIGPSController::OnMissionStarted() {
  // The listener gets no argument, so the mission is read from the signal object on the bus.
  if (auto* bus = Signals::SceneBus()) _current = bus->GetOrCreate<Signals::MissionStartedSignal>().Mission;
  Enable();
}

void UIGPSController::Enable() {
  if (_arrowImage) _arrowImage->GetSceneObject().SetActive(true);
}
void UIGPSController::Disable() {
  if (_arrowImage) _arrowImage->GetSceneObject().SetActive(false);
}
bool UIGPSController::Shown() const { return _arrowImage && _arrowImage->GetSceneObject().ActiveSelf(); }

void UIGPSController::Update() {
  if (!_current || !Shown() || _gpsSprites.empty()) return;
  engine::SceneObject* view = _camera.Get();
  if (!view) return;
  const auto& t = view->GetTransform();
  float bearing = Bearing(t.Position(), t.Forward(), _current->GetNextObjectivePosition());
  _currentSprite = SpriteIndex(bearing, static_cast<int>(_gpsSprites.size()));
  _arrowImage->SetSprite(_gpsSprites[static_cast<size_t>(_currentSprite)]);
}

void GPSController::Enable() {
  GetSceneObject().SetActive(true);
  if (_arrow) _arrow->SetActive(true);
}

void GPSController::Disable() {
  GetSceneObject().SetActive(false);
  if (_arrow) _arrow->SetActive(false);
}

void GPSController::Initialize() {
  if (auto* missions = _missionController.Get(); missions && missions->IsFreeRoam()) Disable();
}

}  // namespace Game::Minimap
