// A ball joint between two rigid bodies (a ragdoll's shoulder, knee, neck): the
// anchor, a point fixed to this object's body, and the same point fixed to the
// connected body are held together; both bodies turn freely about it. Solved as
// velocity impulses in FixedUpdate, before the step, with a share of the position
// error corrected each step, so a joint pulled apart by a contact closes again over a
// few steps. Between kinematic bodies (or with one missing) it does nothing.
// Angular limits are not modelled; SwingDamping slows the relative turning instead.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace engine {

class RigidBody;

class CharacterJoint : public Component {
 public:
  Ref<RigidBody> ConnectedBody;
  Vec3 Anchor{};                // local to this object
  float ErrorCorrection = 0.3f;  // share of the gap closed per step, 0..1
  int Iterations = 4;
  float SwingDamping = 0.2f;    // share of the relative turning rate removed per step, 0..1

  // The anchor in the connected body's frame, taken from where both are now.
  void AutoConfigureConnectedAnchor();
  Vec3 ConnectedAnchor() const { return _connectedAnchor; }
  // Distance between the two anchor points (m).
  float Gap() const;

  void Start() override;
  void FixedUpdate() override;

 private:
  Vec3 _connectedAnchor{};
  bool _configured = false;
};

}  // namespace engine
