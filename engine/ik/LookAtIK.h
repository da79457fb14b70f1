// Look-at IK: turns a head bone (and, by a smaller share, the spine bone under it) so
// the head's forward axis points at a target, blended by Weight and limited to
// ClampDegrees from the pose it had before. Solved in LateUpdate; a component made
// after a FullBodyBipedIK on the same rig solves after it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;

class LookAtIK : public Component {
 public:
  Ref<SceneObject> Head;    // the bone that looks
  Ref<SceneObject> Spine;   // optional: turns by SpineWeight of the way
  Ref<SceneObject> Target;  // what to look at
  float Weight = 0;         // 0..1
  float SpineWeight = 0.3f;
  float ClampDegrees = 70;

  void Solve();
  void LateUpdate() override { Solve(); }
};

}  // namespace engine
