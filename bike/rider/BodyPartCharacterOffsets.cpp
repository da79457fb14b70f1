#include "bike/rider/BodyPartCharacterOffsets.h"

#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/VelkoRagdoll.h"
#include "engine/core/SceneObject.h"

namespace VelkoBike {

void BodyPartCharacterOffsets::Awake() {
  if (auto* ragdoll = GetComponent<VelkoRagdoll>())
    ragdoll->SetupCompleted.Add([this](BikeRiderSetup& mount) { OnSetup(mount); });
}

void BodyPartCharacterOffsets::OnSetup(BikeRiderSetup& mount) {
  _bike = &mount;
  if (auto* hand = mount.RightArmPos.Get()) {
    _rightHandPosition = hand->GetTransform().LocalPosition();
    _rightHandEuler = hand->GetTransform().LocalEulerAngles();
  }
}

// After the rider's posture step (Update), so the offsets hold the hand where this
// character grips; the wrist twist of that step is replaced.
void BodyPartCharacterOffsets::LateUpdate() {
  auto* mount = _bike.Get();
  auto* hand = mount ? mount->RightArmPos.Get() : nullptr;
  if (!hand) return;
  hand->GetTransform().SetLocalPosition(_rightHandPosition + RightHandPositionOffset);
  hand->GetTransform().SetLocalEulerAngles(_rightHandEuler + RightHandEulerOffset);
}

}  // namespace VelkoBike
