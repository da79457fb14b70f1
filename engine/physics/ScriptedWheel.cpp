/*
 * Converts the scripted spin between rpm and rad/s and answers ground-hit and pose queries
 * straight from stored values.
 */
#include "engine/physics/ScriptedWheel.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
constexpr float RpmPerRad = 60.f / (2.f * 3.14159265f);
}

void ScriptedWheel::SetRpm(float rpm) { _spin = rpm / RpmPerRad; }
float ScriptedWheel::Rpm() const { return _spin * RpmPerRad; }

bool ScriptedWheel::GetGroundHit(WheelHit& hit) const {
  // The caller's hit stays untouched when the wheel is off the ground.
  if (!_grounded) return false;
  hit = _hit;
  return true;
}

void ScriptedWheel::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = GetTransform();
  position = t.Position();
  rotation = t.Rotation() * Quat::AngleAxis(_steerAngle, Vec3::Up());
}

}  // namespace engine
