// A standalone chain solver (FABRIK) for template objects that carry it: the object it
// sits on is the tip of a chain of ChainLength bones up its parents, pulled toward
// Target and bent toward Pole after all frame updates. Bone lengths and the start pose
// are recorded once, in the space of the chain root's parent; each solve first snaps the
// chain back toward that pose by SnapBackStrength, then runs at most Iterations passes,
// stopping once the tip is within Delta of the target (out of reach: a straight line).
// ExtraRotation is then added to the local Euler angles of the bone RotationParentNumber
// steps from the tip. Nothing runs while HasCrashed.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace VelkoBike {

class IK : public engine::Component {
 public:
  int ChainLength = 2;
  engine::Ref<engine::SceneObject> Target;
  engine::Ref<engine::SceneObject> Pole;
  int Iterations = 10;
  float Delta = 0.001f;
  float SnapBackStrength = 1;
  engine::Vec3 ExtraRotation;
  int RotationParentNumber = 0;
  bool HasCrashed = false;

  // False (logged) when the chain is longer than the ancestors.
  bool Initialized() const { return _ready; }
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vec3 ToRoot(const engine::Vec3& world) const;
  engine::Vec3 FromRoot(const engine::Vec3& local) const;
  engine::Quat RootRotation() const;

  std::vector<engine::Transform*> _bones;  // root first, tip last
  std::vector<float> _lengths;
  std::vector<engine::Vec3> _startDirection;  // to the next bone, root space
  std::vector<engine::Quat> _startRotation;   // root space
  engine::Quat _startTargetRotation;
  float _total = 0;
  bool _ready = false;
};

}  // namespace VelkoBike
