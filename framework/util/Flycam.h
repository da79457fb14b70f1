// A developer's free-fly camera on a rigid body. When first enabled it turns gravity
// off and locks and hides the cursor. Each frame: Escape frees the cursor; the body
// moves at _speed (3x with left Shift) along its own axes: A/D or the arrows
// sideways, E up and Q down, W/S or the arrows forward and back; the mouse turns it
// (yaw and pitch, roll kept at 0).
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/RigidBody.h"

namespace taMapper {

class Flycam : public engine::Cloneable<Flycam> {
 public:
  static constexpr float kMouseDegreesPerPixel = 0.1f;

  engine::Ref<engine::RigidBody> _rigidbody;
  float _speed = 10;
  bool _followSceneCam = true;  // not read

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_rigidbody); }

 private:
  bool _initialised = false;
};

}  // namespace taMapper
