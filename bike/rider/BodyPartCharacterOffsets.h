// Per-character corrections of the rig's targets: a rider whose hands sit differently
// on the bars carries this next to its VelkoRagdoll. On set-up it remembers the
// mount's throttle-hand target and from then on writes it back each frame with the
// right-hand offsets added once (the other offsets are data only).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace VelkoBike {

class BikeRiderSetup;

class BodyPartCharacterOffsets : public engine::Component {
 public:
  engine::Vec3 RightHandPositionOffset, RightHandEulerOffset, LeftHandPositionOffset, LeftHandEulerOffset;
  engine::Vec3 RightFootPositionOffset, RightFootEulerOffset, LeftFootPositionOffset, LeftFootEulerOffset;

  void Awake() override;
  void LateUpdate() override;

 private:
  void OnSetup(BikeRiderSetup& mount);
  engine::Ref<BikeRiderSetup> _bike;
  engine::Vec3 _rightHandPosition, _rightHandEuler;
};

}  // namespace VelkoBike
