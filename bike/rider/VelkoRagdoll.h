// The rider on the bike: a humanoid whose full-body IK pulls its hips, hands and feet
// to the mount's target points. Each frame (Update) it places the rider on the bike and
// moves the targets from the bike's state: sideways and forward lean, hip sway, arm
// reach and bend, throttle-hand twist, knees (VelkoRagdoll.cpp); trick poses tween the
// targets to a pose asset's values and back (VelkoRagdollPoses.cpp). On a crash the
// rider leaves the bike as a ragdoll of jointed bodies; ResetRider puts it back.
// Angles in degrees; zf is the bike's roll folded to (-180, 180]; AF the bike's angle
// factor (1 level, 0 on end); speeds in km/h.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bike/seams/RideSeams.h"
#include "bike/rider/VelkoPose.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {
class Animator;
class Collider;
class FullBodyBipedIK;
class LookAtIK;
class RigidBody;
}  // namespace engine

namespace VelkoBike {

class BikeRiderSetup;
class VelkoBike;

// A scene object's local placement when the rider was configured.
struct BodyPart {
  engine::Ref<engine::SceneObject> Target;
  engine::Vec3 InitialPosition, InitialEuler;
};

// A ragdoll body standing for one bone: while the ragdoll runs the bone follows it.
class RagdollPart : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Bone;
};

class VelkoRagdoll : public engine::Component, public Game::Seams::IRider {
 public:
  using PoseConfig = Game::Scriptables::Poses::PoseConfig;
  using VelkoPose = Game::Scriptables::Poses::VelkoPose;

  engine::Ref<engine::FullBodyBipedIK> _ik;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::SceneObject> _headTransform;  // child "Head" when not set
  std::vector<engine::Ref<engine::SceneObject>> _hidables;
  std::shared_ptr<VelkoPose> DebugPose;
  bool _debug = false;  // freezes the rig
  std::string RiderId;  // the catalogue entry it was made from
  engine::Event<BikeRiderSetup&> SetupCompleted;

  // Wires the rider to the mount and its bike (IK targets, events, carried bodies).
  void Setup(BikeRiderSetup& mount);
  // IK wiring only (menu display riders).
  void ConfigureRider(BikeRiderSetup& mount);
  engine::SceneObject* HeadTransform() const { return _headTransform.Get(); }
  std::vector<engine::SceneObject*> GetDeformables() const { return {}; }
  const std::vector<engine::Ref<engine::SceneObject>>& GetHidables() const { return _hidables; }
  BikeRiderSetup* Mount() const { return _bikeRiderSetup.Get(); }
  bool IsRagdoll() const { return _ragdoll; }
  float TargetSidewaysLean() const { return _targetSidewaysLean; }
  float TargetForwardLean() const { return _targetForwardLean; }

  // ---- trick poses
  void SetPose(int index) override;  // an empty or out-of-range slot is ignored
  void ClearPose() override;
  const std::vector<std::shared_ptr<VelkoPose>>& GetPoses() const;
  std::shared_ptr<VelkoPose> GetPoseData(int index) const;  // null outside the slots
  void DoPose(int index);
  void DoPose(std::shared_ptr<VelkoPose> pose);
  void ReturnFromPose();
  void BakePoseValues();          // authoring: the rig's targets into the current pose
  void SetPosePositionEditor();   // authoring: the targets to DebugPose's values
  const PoseConfig* CurrentPose() const { return _currentPose; }
  bool HitPoseAngle() const { return _hitPoseAngle; }
  bool HasPendingPose() const { return _nextPose != nullptr; }

  // ---- the ride's seam
  engine::SceneObject& RiderObject() override { return GetSceneObject(); }
  void SetRiding() override;
  void ResetRider(engine::SceneObject* parent) override;
  bool IsPosing() const override { return _posing; }

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnBikeCrashed();
  void Posture(VelkoBike& bike);
  void PoseFrameWork(float af);
  void GroundedHand(float af);
  void SetPosePositions(PoseConfig& c);
  engine::Routine PoseRoutine(std::shared_ptr<VelkoPose> pose, long long generation);
  void SetCarried(bool carried);
  void FollowRagdoll();

  engine::Ref<VelkoBike> _bike;
  bool _hadBike = false;
  engine::Ref<engine::SceneObject> _hipTarget;
  BodyPart _hip, _leftLeg, _rightLeg, _rightHand;
  engine::Ref<engine::SceneObject> _rightFootPole, _leftFootPole, _rightFootPos, _leftFootPos;
  engine::Ref<engine::SceneObject> _rightArmPole, _leftArmPole, _rightArmPos, _leftArmPos;
  bool _posing = false;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  std::vector<engine::Ref<engine::RigidBody>> _rbs;
  std::vector<std::pair<engine::Vec3, engine::Quat>> _bodyRest;  // local placements of _rbs
  engine::Ref<BikeRiderSetup> _bikeRiderSetup;
  engine::Ref<engine::LookAtIK> _lookAtIK;
  float _targetSidewaysLean = 0, _targetForwardLean = 0, _throttleInput = 0;
  engine::Vec3 _hipTargetPosition;
  int _hipDirectionOffset = 1;
  PoseConfig* _currentPose = nullptr;
  std::shared_ptr<VelkoPose> _currentPoseAsset;  // keeps _currentPose alive
  PoseConfig _previousPose;
  std::shared_ptr<VelkoPose> _nextPose;
  int _nextPoseIndex = -1;
  bool _hitPoseAngle = false;
  engine::Ref<engine::SceneObject> _handParent;
  bool _ragdoll = false;
  long long _poseGeneration = 0;  // bumped by ReturnFromPose: a running sequence strikes no more
  int _firstPersonHandler = 0, _thirdPersonHandler = 0, _crashHandler = 0;  // ids on the bike's events
};

}  // namespace VelkoBike
