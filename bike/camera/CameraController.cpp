/*
 * Places the riding camera each frame from the state of one bike. Setup picks the targets and
 * listens to the bike's events, FixedUpdate turns the aim input into a sideways angle, and
 * LateUpdate then runs the third-person or first-person step. A crash sets a flag that stops
 * LateUpdate until a reset or restart clears it. Setup also clears _placed, which makes the next
 * third-person step jump into place instead of easing there.
 */
#include "bike/camera/CameraController.h"

#include <cmath>

#include "bike/camera/CameraFollowers.h"
#include "bike/camera/GraphicsPresets.h"
#include "bike/input/BikeInput.h"
#include "bike/vehicle/CameraParams.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/IWheel.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "framework/injection/Container.h"

namespace Game::Entities {
namespace {

using engine::Mathf;
using engine::Vec3;

// Yaw of a direction about the world's up axis; 0 along +z, positive towards +x.
float Heading(const Vec3& direction) {
  // A direction that points almost straight up or down has no usable yaw once flattened, so it
  // counts as 0.
  Vec3 flat = Vec3::ProjectOnPlane(direction, Vec3::Up());
  if (flat.SqrMagnitude() < 1e-8f) return 0;
  return Vec3::SignedAngle(Vec3::Forward(), flat, Vec3::Up());
}

// Degrees folded to -180..180.
float Signed(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }

}  // namespace

void CameraController::Awake() {
  taJect::Container::Bind<CameraController>().To(this);
  taJect::Container::Bind<Systems::Level::IBikeResetReceiver>().To(
      static_cast<Systems::Level::IBikeResetReceiver*>(this));
}

void CameraController::Start() { ApplyGraphicsSettings(false); }

void CameraController::ApplyGraphicsSettings(bool farClipAndLod) {
  Graphics::ApplyFog(Graphics::GetGraphicsPresetService::ForDrawDistance());
  if (auto* volume = engine::FindObjectOfType<engine::PostProcessVolume>(true))
    volume->SetEnabled(engine::SettingsStore::GetInt("postProcessing", 0) == 1);
  // Start stops here; Setup goes on. A preset lookup that yields no value leaves the current far
  // clip or bias as it is.
  if (!farClipAndLod) return;
  if (auto far = Graphics::FarClipForDrawDistance(engine::SettingsStore::GetInt("drawDistance", 2)); far && _camera)
    _camera->FarClipPlane = *far;
  if (auto bias = Graphics::LodBiasForLevel(engine::SettingsStore::GetInt("lodBias", 1)))
    engine::QualitySettings::LodBias = *bias;
}

// Never returns null, which Setup relies on when it reads the target's position. Only the first
// rider found is considered.
engine::SceneObject* CameraController::FindHip(VelkoBike::VelkoBike& bike) {
  // The rider's hip when the rig has one, else the seated rider, else the bike itself.
  for (auto* rider : bike.GetSceneObject().GetComponentsInChildren<Seams::IRider>(true)) {
    engine::SceneObject& body = rider->RiderObject();
    if (engine::Transform* hip = body.GetTransform().Find("Hips")) return &hip->GetSceneObject();
    return &body;
  }
  return &bike.GetSceneObject();
}

void CameraController::Setup(VelkoBike::VelkoBike& bike) {
  _bike = &bike;
  _thirdPersonParams.Target = FindHip(bike);
  engine::SceneObject* head = nullptr;
  if (auto* anchors = bike.CameraParams()) head = anchors->RiderHead.Get();
  if (!head) head = bike.RiderHead.Get();
  _firstPersonParams.Target = head;
  _targetPosition = _thirdPersonParams.Target->GetTransform().Position();
  _placed = false;
  ResetCameraAngle();

  // The listeners hold a Ref, not a bare pointer, because the bike can outlive this camera; each
  // checks it before use.
  engine::Ref<CameraController> self = this;
  bike.BikeCrashed.Add([self] {
    if (auto* c = self.Get()) c->_crashed = true;
  });
  bike.ChangedToFirstPerson.Add([self] {
    if (auto* c = self.Get(); c && c->_camera) c->_camera->FieldOfView = kFirstPersonFov;
  });
  bike.ChangedToThirdPerson.Add([self] {
    if (auto* c = self.Get(); c && c->_camera) c->_camera->FieldOfView = kThirdPersonFov;
  });
  ApplyGraphicsSettings(true);
}

// The player's sideways drag angle is kept; only the heading is re-aimed.
void CameraController::OnBikeReset() {
  _crashed = false;
  ResetCameraAngle();
}

void CameraController::ResetCameraAngle() {
  if (auto* bike = _bike.Get()) _angle = Heading(bike->GetTransform().Forward());
}

void CameraController::Enable() {
  if (_camera) _camera->GetSceneObject().SetActive(true);
}

void CameraController::Disable() {
  if (_camera) _camera->GetSceneObject().SetActive(false);
}

void CameraController::SetFirstPersonLiveTarget(engine::SceneObject* head) { _head = head; }

BikeInput* CameraController::Input() const { return taJect::Container::Find<BikeInput>(); }

engine::Transform& CameraController::Moved() const {
  return _camera ? _camera->GetTransform() : GetTransform();
}

// Speed sets a base rate, and a heading error from 5 to 90 degrees raises it towards the maximum.
// With the default tuning, 35 km/h is halfway from 10 to 60 and gives 105 degrees per second; an
// error of 47.5 degrees is halfway too and lifts that to 142.5. Equal speed limits would divide by
// zero, hence the check.
float CameraController::TurnSpeed(float kph, float headingError) const {
  float lo = _angleTurnoverSpeed.x, hi = _angleTurnoverSpeed.y;
  float speedBlend = hi == lo ? 0.f : Mathf::Clamp01((kph - lo) / (hi - lo));
  float error = Mathf::Clamp01((std::fabs(headingError) - 5.f) / 85.f);
  return Mathf::Lerp(Mathf::Lerp(_angleSpeed.x, _angleSpeed.y, speedBlend), _angleSpeed.y, error);
}

void CameraController::FixedUpdate() {
  auto* bike = _bike.Get();
  BikeInput* input = bike && _thirdPerson ? Input() : nullptr;
  if (!input) return;
  float dt = engine::Time::FixedDeltaTime();
  float a = input->HorizontalAim;
  if (a != 0) {
    // The gain grows while the input is held, from 0.2 up to 2 degrees per step at full input, so
    // a short tap moves the view finely and a long drag quickly.
    _addedAngle += a * _timeMovingCamera;
    _timeMovingCamera = std::min(_timeMovingCamera + dt, 2.f);
    _moveTimer = 2;
  } else {
    _timeMovingCamera = 0.2f;
    _moveTimer = std::max(_moveTimer - dt, 0.f);
  }
  // The timer is clamped at 0, so the exact comparison works. Above 5 km/h the offset then returns
  // at 90 degrees per second: 45 degrees take half a second.
  if (bike->CurrentAirSpeedKph() > 5 && _moveTimer == 0) _addedAngle = Mathf::MoveTowards(_addedAngle, 0, 90 * dt);
}

void CameraController::LateUpdate() {
  // Returning early leaves the camera at its last position and angle, which is how the view
  // freezes after a crash.
  if (!_camera || !_camera->IsActiveAndEnabled() || _crashed || !_bike) return;
  BikeInput* input = Input();
  if (!input) return;
  if (_thirdPerson)
    LateTickThirdPerson(*input);
  else
    LateTickFirstPerson();
}

void CameraController::LateTickThirdPerson(BikeInput&) {
  VelkoBike::VelkoBike& bike = *_bike;
  engine::SceneObject* target = _thirdPersonParams.Target.Get();
  if (!target) return;
  const auto& T = _thirdPersonParams;
  float kph = bike.CurrentAirSpeedKph();
  // Blends the tuned framing (0) into a fixed one (1). With the default offsets, 0.5 puts the
  // camera 1.8 m above the target and the look-at point 0.975 m above it.
  float p = Mathf::Clamp01(1.f - bike.CurrentAngleFactor());
  float dt = engine::Time::DeltaTime();
  engine::Transform& targetTransform = target->GetTransform();

  float heading = targetTransform.EulerAngles().y;
  engine::IWheel* drive = bike.DriveWheel();
  // A bike without a drive wheel counts as grounded here.
  bool driveOff = drive && !drive->IsGrounded();
  if ((bike.IsWheeling() || driveOff) && bike.CurrentUnsignedAngle() >= 90) heading = -heading;
  // Both calls take the short way round, which matters because the stored angle and the target's
  // yaw may differ by whole turns: from 350 to 10 is 20 degrees, not -340.
  float error = Mathf::DeltaAngle(_angle, heading);
  _angle = Mathf::MoveTowardsAngle(_angle, heading, TurnSpeed(kph, error) * dt);

  Vec3 targetPos = targetTransform.Position();
  float desiredY = targetPos.y + Mathf::Lerp(T.PositionOffset.y, 1.6f, p);
  // Height is eased from the last frame's value, while x and z are taken afresh. The orbit offset
  // added below has no vertical part, so it doesn't disturb the height carried over.
  float y = _placed ? Mathf::MoveTowards(_targetPosition.y, desiredY, 100 * engine::Time::FixedDeltaTime()) : desiredY;
  _targetPosition = {targetPos.x, y, targetPos.z};

  float desiredDistance = Mathf::Lerp(T.PositionOffset.z, 4.5f, p);
  if (!_placed) {
    _usedDistance = desiredDistance;
    _zVelocity = 0;
  } else if (dt > 0) {
    _usedDistance = Mathf::SmoothDampAngle(_usedDistance, desiredDistance, _zVelocity, 0.1f, Mathf::Infinity, dt);
  }
  _targetPosition += engine::Quat::Euler({0, _angle + _addedAngle, 0}) * Vec3{0, 0, -_usedDistance};
  _lookAtVector = {0, Mathf::Lerp(T.LookAtOffset.y, 0.6f, p), 0};
  // Shake starts above 100 km/h and is full at 300: at 200 it moves the camera by at most 0.005 m.
  // The look-at point below uses the unshaken target.
  if (kph > 100) _targetPosition += engine::Random::InsideUnitSphere() * 0.01f * Mathf::Clamp01((kph - 100) / 200);

  engine::Transform& me = Moved();
  me.SetPosition(_targetPosition);
  me.LookAt(targetPos + _lookAtVector, Vec3::Up());
  _placed = true;
}

engine::SceneObject* CameraController::FirstPersonHead() const {
  // Read each frame: the rider set-up may put its head there after the camera's Setup.
  if (auto* head = _head.Get()) return head;
  auto* bike = _bike.Get();
  if (!bike) return nullptr;
  if (auto* anchors = bike->CameraParams())
    if (auto* head = anchors->RiderHead.Get()) return head;
  return bike->RiderHead.Get();
}

void CameraController::LateTickFirstPerson() {
  engine::SceneObject* head = FirstPersonHead();
  if (!head) return;
  VelkoBike::VelkoBike& bike = *_bike;
  const auto& F = _firstPersonParams;
  float dt = engine::Time::DeltaTime();
  // Folded so that a small negative pitch, read as 350, becomes -10; easing towards 350 would
  // swing the view almost all the way round.
  float pitch = Signed(bike.GetTransform().LocalEulerAngles().x);
  engine::IWheel* drive = bike.DriveWheel();
  engine::IWheel* steer = bike.SteerWheel();
  bool bothDown = drive && steer && drive->IsGrounded() && steer->IsGrounded();
  if (bothDown) {
    // At 60 frames per second a speed of 3 covers 5% of the remaining gap per frame. The cap at 1
    // keeps a long frame from overshooting.
    _targetElevation = Mathf::Lerp(_targetElevation, pitch + F.ElevationOffsetDegrees, std::min(dt * F.Speed, 1.f));
    _targetPositionYOffset = Mathf::Lerp(_targetPositionYOffset, F.PositionOffset.y, std::min(dt * F.MaxSpeed, 1.f));
  } else if (bike.IsStoppieing()) {
    _targetElevation = Mathf::Lerp(_targetElevation, pitch, std::min(dt, 1.f));
    _targetPositionYOffset = Mathf::Lerp(_targetPositionYOffset, 0, std::min(dt, 1.f));
  } else {
    // With a wheel off the ground or missing, and no stoppie, the view eases back to level.
    _targetElevation = Mathf::Lerp(_targetElevation, 0, std::min(dt, 1.f));
    _targetPositionYOffset = Mathf::Lerp(_targetPositionYOffset, 0, std::min(dt, 1.f));
  }
  float heading = bike.GetTransform().EulerAngles().y;
  // Near vertical the bike's own yaw is a poor guide, so the direction of travel replaces it if
  // there is a body.
  if (bike.CurrentUnsignedAngle() >= 80)
    if (auto* body = bike.GetComponent<engine::RigidBody>()) heading = Heading(body->Velocity());
  engine::Transform& h = head->GetTransform();
  engine::Transform& me = Moved();
  me.SetPosition(h.Position() + h.Up() * _targetPositionYOffset + h.Forward() * F.PositionOffset.z);
  // Pitch and yaw only: the head's roll moves the camera's position but doesn't tilt the picture.
  me.SetEulerAngles({_targetElevation, heading, 0});
}

// Here, not with the other followers: the camera and physics headers each define a Ray.
void PostProcessingLoader::OnEnable() {
  // An assigned camera takes precedence over the main one.
  engine::Camera* camera = _mainCamera ? _mainCamera.Get() : engine::Camera::Main();
  if (!camera) return;
  camera->AntiAliasing = engine::AntiAliasingMode::None;
  camera->RenderPostProcessing = false;
}

}  // namespace Game::Entities
