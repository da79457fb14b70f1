/*
 * Keeps a rider posed on its bike and lets it fall as a ragdoll after a crash. Setup binds the
 * rider to the mount's targets and the bike's events; Update then places the body each frame
 * through Posture, which also moves the targets the full-body IK reaches for. On a crash the
 * physics bodies take over and LateUpdate copies them onto the bones until ResetRider brings the
 * carried state back. Offsets build on the placements recorded at setup, so the targets must be in
 * their rest positions then.
 */
#include "bike/rider/VelkoRagdoll.h"

#include <algorithm>
#include <cmath>

#include "bike/vehicle/CameraParams.h"
#include "bike/input/BikeInput.h"
#include "bike/rider/BikeRiderSetup.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ik/Animator.h"
#include "engine/ik/BipedIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IWheel.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"

namespace VelkoBike {

using engine::Mathf;
using engine::Vec3;

namespace {

const int kRidingId = engine::Animator::StringToHash("Riding");
const int kIdleId = engine::Animator::StringToHash("Idle");

// Records where a target rests, as the base for later offsets. Without a target the part keeps its
// default values, and users check Target first.
BodyPart PartOn(const engine::Ref<engine::SceneObject>& target) {
  BodyPart p;
  p.Target = target;
  if (auto* o = target.Get()) {
    p.InitialPosition = o->GetTransform().LocalPosition();
    p.InitialEuler = o->GetTransform().LocalEulerAngles();
  }
  return p;
}

// Brings an angle from 0 to 360 into the signed range: 350 becomes -10, 30 stays 30.
float FoldedRoll(float z) { return z > 180 ? z - 360 : z; }

}  // namespace

void VelkoRagdoll::ConfigureRider(BikeRiderSetup& mount) {
  _bikeRiderSetup = &mount;
  _hipTarget = mount.HipTransform;
  _hipDirectionOffset = mount.HipDirectionOffset;
  _hip = PartOn(mount.HipTransform);
  _hipTargetPosition = _hip.InitialPosition;
  // The leg parts are the knee poles, not the feet: Posture slides them sideways to swing the
  // knees out.
  _leftLeg = PartOn(mount.LeftLegPole);
  _rightLeg = PartOn(mount.RightLegPole);
  _leftFootPole = mount.LeftLegPole;
  _rightFootPole = mount.RightLegPole;
  _leftFootPos = mount.LeftLegPos;
  _rightFootPos = mount.RightLegPos;
  _leftArmPole = mount.LeftArmPole;
  _rightArmPole = mount.RightArmPole;
  _leftArmPos = mount.LeftArmPos;
  _rightArmPos = mount.RightArmPos;
  _rightHand = PartOn(mount.RightArmPos);
  // Cleared first, so a new mount without a left-hand parent does not keep the previous one.
  _handParent = nullptr;
  if (auto* left = mount.LeftArmPos.Get())
    if (auto* parent = left->GetTransform().Parent()) _handParent = &parent->GetSceneObject();

  // A head that is already assigned wins over the child named "Head".
  if (!_headTransform)
    if (auto* head = GetTransform().Find("Head")) _headTransform = &head->GetSceneObject();
  if (auto* ik = _ik.Get()) AimIkAtMount(*ik, mount);
}

void VelkoRagdoll::Setup(BikeRiderSetup& mount) {
  ConfigureRider(mount);
  if (auto* bike = mount.Bike.Get()) {
    _bike = bike;
    // Lets Update tell a bike that has gone from one that was never there, since _bike is empty in
    // both cases.
    _hadBike = true;
    _lookAtIK = GetComponentInChildren<engine::LookAtIK>(true);
    if (auto* look = _lookAtIK.Get()) {
      look->Weight = 0;
      if (auto* params = bike->CameraParams()) look->Target = params->CameraFirstPersonLookAt;
    }
    // Zero scale hides the head while its transform stays in place, which matters because the
    // first-person view is anchored to it.
    _firstPersonHandler = bike->ChangedToFirstPerson.Add([this] {
      if (auto* head = _headTransform.Get()) head->GetTransform().SetLocalScale(Vec3::Zero());
    });
    _thirdPersonHandler = bike->ChangedToThirdPerson.Add([this] {
      if (auto* head = _headTransform.Get()) head->GetTransform().SetLocalScale(Vec3::One());
    });
    // The first-person view sits at the rider's own head, clear of its body.
    if (auto* head = _headTransform.Get()) {
      bike->RiderHead = head;
      if (auto* anchors = bike->CameraParams()) anchors->RiderHead = head;
    }
  }

  _colliders.clear();
  _rbs.clear();
  _bodyRest.clear();
  for (auto* c : GetComponentsInChildren<engine::Collider>(true)) _colliders.emplace_back(c);
  // _rbs and _bodyRest are filled together and share an index, which ResetRider relies on. The
  // rest placements are local, so they hold wherever the rider stands.
  for (auto* rb : GetComponentsInChildren<engine::RigidBody>(true)) {
    _rbs.emplace_back(rb);
    _bodyRest.emplace_back(rb->GetTransform().LocalPosition(), rb->GetTransform().LocalRotation());
  }
  SetCarried(true);

  if (auto* bike = _bike.Get()) _crashHandler = bike->BikeCrashed.Add([this] { OnBikeCrashed(); });
  // The bike camera of this build follows the bike, not the rider's IK: nothing to hand it.
  SetupCompleted.Invoke(mount);
}

// Carried: kinematic bodies and trigger colliders, switched off so the physics world
// does not track a rider that cannot touch anything. Free: simulated and solid.
void VelkoRagdoll::SetCarried(bool carried) {
  for (auto& ref : _rbs)
    if (auto* rb = ref.Get()) {
      rb->SetIsKinematic(carried);
      // Drag and zero velocities are set before the body is enabled, so it enters the simulation
      // at rest.
      if (!carried) {
        rb->SetDrag(0.5f);
        rb->SetAngularDrag(1);
        rb->SetVelocity(Vec3::Zero());
        rb->SetAngularVelocity(Vec3::Zero());
      }
      rb->SetEnabled(!carried);
    }
  for (auto& ref : _colliders)
    if (auto* c = ref.Get()) {
      c->SetIsTrigger(carried);
      c->SetEnabled(!carried);
    }
  for (auto* joint : GetComponentsInChildren<engine::CharacterJoint>(true)) joint->SetEnabled(!carried);
}

void VelkoRagdoll::SetRiding() {
  if (auto* animator = _animator.Get()) {
    animator->SetBool(kRidingId, true);
    animator->SetBool(kIdleId, false);
  }
}

void VelkoRagdoll::OnBikeCrashed() {
  // A repeated crash event would snap the falling bodies back onto the bones, so it is ignored
  // until ResetRider clears the flag.
  if (_ragdoll) return;
  _ragdoll = true;
  GetTransform().SetParent(nullptr, true);
  // The bodies take the bones' placements as the IK left them, then the joints join them there.
  for (auto& ref : _rbs)
    if (auto* rb = ref.Get())
      if (auto* part = rb->GetComponent<RagdollPart>())
        if (auto* bone = part->Bone.Get())
          rb->GetTransform().SetPositionAndRotation(bone->GetTransform().Position(), bone->GetTransform().Rotation());
  // These would otherwise go on writing the bones that FollowRagdoll now drives.
  if (auto* ik = _ik.Get()) ik->SetEnabled(false);
  if (auto* look = _lookAtIK.Get()) look->SetEnabled(false);
  if (auto* animator = _animator.Get()) animator->SetEnabled(false);
  SetCarried(false);
  // The anchors are worked out after the bodies have moved to the bones; taken earlier, they would
  // hold the joints to the old placements.
  for (auto* joint : GetComponentsInChildren<engine::CharacterJoint>(true)) joint->AutoConfigureConnectedAnchor();
}

// Undoes OnBikeCrashed. The parent should be the bike's own parent, because Posture copies the
// bike's local angles onto the rider; null leaves the rider without a parent.
void VelkoRagdoll::ResetRider(engine::SceneObject* parent) {
  _ragdoll = false;
  // The bodies go back to kinematic before they are moved to their rest placements, so the
  // simulation does not act on the move.
  SetCarried(true);
  for (size_t i = 0; i < _rbs.size(); ++i)
    if (auto* rb = _rbs[i].Get()) {
      rb->GetTransform().SetLocalPosition(_bodyRest[i].first);
      rb->GetTransform().SetLocalRotation(_bodyRest[i].second);
    }
  GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, true);
  if (auto* ik = _ik.Get()) ik->SetEnabled(true);
  if (auto* look = _lookAtIK.Get()) look->SetEnabled(true);
  if (auto* animator = _animator.Get()) animator->SetEnabled(true);
}

void VelkoRagdoll::FollowRagdoll() {
  // Parents come before children in _rbs (collected depth first), so each bone turns
  // after the ones carrying it; only the pelvis is moved, the rest keep their lengths.
  bool first = true;
  for (auto& ref : _rbs) {
    auto* rb = ref.Get();
    auto* part = rb ? rb->GetComponent<RagdollPart>() : nullptr;
    auto* bone = part ? part->Bone.Get() : nullptr;
    // Bodies without a bone are passed over and do not use up first, so the position goes to the
    // first body that has one.
    if (!bone) continue;
    if (first) bone->GetTransform().SetPosition(rb->GetTransform().Position());
    bone->GetTransform().SetRotation(rb->GetTransform().Rotation());
    first = false;
  }
}

void VelkoRagdoll::OnDestroy() {
  // The handlers capture this, so they must be removed before the rider is gone. If the bike went
  // first there is nothing to remove them from.
  if (auto* bike = _bike.Get()) {
    if (_firstPersonHandler) bike->ChangedToFirstPerson.Remove(_firstPersonHandler);
    if (_thirdPersonHandler) bike->ChangedToThirdPerson.Remove(_thirdPersonHandler);
    if (_crashHandler) bike->BikeCrashed.Remove(_crashHandler);
  }
  engine::Tweens::Kill(*this);
}

void VelkoRagdoll::LateUpdate() {
  if (_ragdoll) FollowRagdoll();
}

void VelkoRagdoll::Update() {
  auto* bike = _bike.Get();
  if (_hadBike && !bike) {
    // The bike is gone (despawned): so is its rider, wherever it lies.
    engine::Destroy(GetSceneObject());
    return;
  }
  if (!bike || bike->Crashed || _debug || bike->OffBike) return;
  Posture(*bike);
}

// Places the body, works out lean and hip shift, then sets the body rotation and moves the rig
// targets. The steep-bike and posing branches return early, leaving the hip, arm, throttle-hand
// and knee steps to ordinary riding.
void VelkoRagdoll::Posture(VelkoBike& bike) {
  engine::Transform& me = GetTransform();
  engine::Transform& bt = bike.GetTransform();
  BikeRiderSetup* mount = _bikeRiderSetup.Get();
  const float dt = engine::Time::DeltaTime();

  // Position and up direction.
  if (_posing && _currentPose)
    me.SetPosition(bt.Position() + bt.Up() * _currentPose->BodyOffset.y + bt.Forward() * _currentPose->BodyOffset.z);
  else
    me.SetPosition(bt.Position() + (mount ? mount->PositionOffset : Vec3{}));
  me.SetRotation(engine::Quat::FromToRotation(me.Up(), bt.Up()) * me.Rotation());

  const float af = bike.CurrentAngleFactor();
  PoseFrameWork(af);

  // Local angles can be passed from bike to rider because Setup puts both under the same parent.
  const Vec3 bikeEuler = bt.LocalEulerAngles();
  // With the bike more than 80 degrees from upright the rider takes its rotation whole, without
  // any lean of its own.
  if (Vec3::Angle(bt.Up(), Vec3::Up()) > 80) {
    me.SetLocalEulerAngles(bikeEuler);
    if (_posing) GroundedHand(af);
    return;
  }

  const float zf = FoldedRoll(bikeEuler.z);
  const float speed = bike.CurrentAirSpeedKph();
  if (bike.IsWheeling()) {
    _hipTargetPosition = _hip.InitialPosition;
    if (!_posing) {
      // Half the roll, held between -6 and 6. With a roll of 10, b is 5; an angle factor of 0.5
      // then gives a lean of 7.5, and a level bike the full 10.
      float b = zf < -12 ? -6.f : 0.5f * std::min(zf, 12.f);
      float v = Mathf::Lerp(b, zf, Mathf::Clamp01(af));
      _targetSidewaysLean = Mathf::MoveTowards(_targetSidewaysLean, v, 60 * dt);
    }
  } else {
    // s runs from 0 at 35 km/h to 1 at 60, and w maps a roll of -20 to 20 onto -1 to 1.
    float s = Mathf::Clamp01((speed - 35) / 25);
    float w = Mathf::Clamp01((zf + 20) / 40) * 2 - 1;
    // The sideways shift changes sign with speed. A roll of 10 gives w = 0.5, so e is 0.06 up to
    // 35 km/h, 0 at 47.5 and -0.06 from 60 on.
    float e = 0.12f * w * (1 - 2 * s), f = 0.012f * w;
    _hipTargetPosition = _hip.InitialPosition + Vec3{-e, f, 0} * static_cast<float>(_hipDirectionOffset);
    float b = zf < -15 ? -7.5f : 0.5f * std::min(zf, 15.f);
    float a = Mathf::MoveTowards(_targetSidewaysLean, b, 60 * dt);
    // Slow riding leans by half the roll, at most 7.5 degrees; from 60 km/h on the rider leans 1.2
    // times the roll, so 30 gives 36.
    _targetSidewaysLean = Mathf::Lerp(a, 1.2f * zf, s);
    if (bike.IsFirstPerson) {
      _targetForwardLean = 5 * Mathf::Clamp01((speed - 80) / 10);
    } else {
      if (auto* ik = _ik.Get()) ik->Solver.HeadMapping.MaintainRotationWeight = 0.7f;
      if (speed < 80) {
        BikeInput* input = bike.GetInput();
        float vertical = input ? input->Vertical : 0.f;
        _targetForwardLean = Mathf::MoveTowards(_targetForwardLean, 5 * vertical, 1);
      } else {
        // The goal is 7.5 degrees at 85 km/h and 15 from 90 on. Blending by dt closes about 2% of
        // the gap in a 0.02 s frame.
        _targetForwardLean =
            Mathf::Lerp(_targetForwardLean, 15 * Mathf::Clamp01((speed - 80) / 10), Mathf::Clamp01(dt));
      }
    }
  }

  if (_posing && _currentPose) {
    const Vec3& e = _currentPose->BodyEuler;
    // Pitch and heading add to the bike's, but the pose's roll replaces the bike's roll.
    me.SetLocalEulerAngles({bikeEuler.x + e.x, bikeEuler.y + e.y, e.z});
    GroundedHand(af);
    return;
  }
  Vec3 offset = mount ? mount->RotationOffset : Vec3{};
  // The bike's roll is left out of z because the sideways lean is already derived from it.
  me.SetLocalEulerAngles({bikeEuler.x + _targetForwardLean + offset.x, bikeEuler.y, _targetSidewaysLean + offset.z});

  // At 0.5 units a second, a hip change from -0.06 to 0.06 takes 0.24 s.
  if (auto* hip = _hipTarget.Get())
    hip->GetTransform().SetLocalPosition(
        Vec3::MoveTowards(hip->GetTransform().LocalPosition(), _hipTargetPosition, 0.5f * dt));

  if (!bike.IsFirstPerson)
    if (auto* ik = _ik.Get()) {
      float steer = bike.SteerWheel() ? std::fabs(bike.SteerWheel()->SteerAngle()) : 0.f;
      // The elbows follow their poles fully with the wheel straight, by half at 30 degrees of
      // steer and not at all from 60.
      float bend = Mathf::Clamp01(1 - steer / 60);
      // Reach is 0.2 on a level bike and grows to 0.8 as the angle factor falls to 0.
      float reach = 0.8f - 0.6f * std::min(af, 1.f);
      ik->Solver.LeftArmChain.BendGoalWeight = ik->Solver.RightArmChain.BendGoalWeight = bend;
      ik->Solver.LeftArmChain.Reach = ik->Solver.RightArmChain.Reach = reach;
    }

  BikeInput* input = bike.GetInput();
  // Smoothed so that a full twist from 0 to 1 takes 0.1 s.
  _throttleInput = Mathf::MoveTowards(_throttleInput, input ? input->Throttle : 0.f, 10 * dt);
  if (auto* hand = _rightHand.Target.Get()) {
    ::VelkoBike::HandAnimationParams params = mount ? mount->HandAnimationParams : ::VelkoBike::HandAnimationParams{};
    // Added to the recorded placement, so nothing builds up over frames. With the default
    // parameters full throttle moves the hand by (-0.03, -0.06, -0.018) and turns it 60 degrees
    // about z.
    hand->GetTransform().SetLocalPosition(_rightHand.InitialPosition +
                                          params.MovementAxis * (_throttleInput * params.HandMovementRange));
    hand->GetTransform().SetLocalEulerAngles(_rightHand.InitialEuler + params.RotationAxis * params.HandRotationRange *
                                                                           Mathf::Clamp01(_throttleInput));
  }

  if (!bike.IsFirstPerson) {
    // Only the knee on the leaning side moves: a factor of 0.4 shifts the right pole by 0.4 along
    // x and leaves the left at rest.
    float lf = bike.CurrentSignedLeanFactor();
    if (auto* knee = _rightLeg.Target.Get())
      knee->GetTransform().SetLocalPosition(_rightLeg.InitialPosition + Vec3{std::clamp(lf, 0.f, 1.f), 0, 0});
    if (auto* knee = _leftLeg.Target.Get())
      knee->GetTransform().SetLocalPosition(_leftLeg.InitialPosition + Vec3{std::clamp(lf, -1.f, 0.f), 0, 0});
  }
}

}  // namespace VelkoBike
