// Trick poses of the rider: choosing, starting (with intermediate poses), holding by
// the wheelie angle, the grounded hand, returning, and the debug keys.
#include <cmath>

#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ik/LookAtIK.h"
#include "engine/input/Devices.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

namespace VelkoBike {

using engine::Vec3;

namespace {

// Moves the rider's IK targets into a pose and back with local-space tweens. A pose can be queued
// or started directly; the per-frame step releases a queued one once the bike's angle factor
// allows it. A coroutine then saves the targets' placements in _previousPose, plays the
// intermediate steps and ends on the final pose. Returning tweens to that saved state and bumps
// _poseGeneration, which ends a sequence still waiting between steps. _currentPose points into the
// asset held by _currentPoseAsset, so the two must change together.
const std::vector<std::shared_ptr<Game::Scriptables::Poses::VelkoPose>> kNoPoses;

// Starts a move and, when euler is given, a turn of the same length and delay. A missing object is
// skipped, and done is then not called. The ease argument shapes the move alone: with easeGiven
// the turn takes InOutCirc, without it both keep the tween library's default. done hangs on the
// move, not the turn.
void TweenLocal(engine::SceneObject* o, const Vec3& pos, const Vec3* euler, float duration, engine::Ease ease,
                float delay, bool easeGiven, std::function<void()> done = {}) {
  if (!o) return;
  auto move = engine::Tweens::LocalMove(o->GetTransform(), pos, duration);
  if (easeGiven) move.SetEase(ease);
  if (delay > 0) move.SetDelay(delay);
  if (done) move.OnComplete(std::move(done));
  if (euler) {
    auto turn = engine::Tweens::LocalRotate(o->GetTransform(), *euler, duration);
    if (easeGiven) turn.SetEase(engine::Ease::InOutCirc);
    if (delay > 0) turn.SetDelay(delay);
  }
}

}  // namespace

// Returns a reference, so without a mount it needs the file-level empty list to refer to.
const std::vector<std::shared_ptr<Game::Scriptables::Poses::VelkoPose>>& VelkoRagdoll::GetPoses() const {
  auto* mount = _bikeRiderSetup.Get();
  return mount ? mount->Poses : kNoPoses;
}

std::shared_ptr<Game::Scriptables::Poses::VelkoPose> VelkoRagdoll::GetPoseData(int index) const {
  const auto& poses = GetPoses();
  if (index < 0 || index >= static_cast<int>(poses.size())) return nullptr;
  return poses[index];
}

// Queues the pose without starting it; PoseFrameWork does that when the angle fits. A second call
// before the start replaces the first, and calls during a pose are ignored.
void VelkoRagdoll::SetPose(int index) {
  if (_posing) return;
  auto pose = GetPoseData(index);
  if (!pose) return;
  _nextPoseIndex = index;
  _nextPose = pose;
}

void VelkoRagdoll::ClearPose() {
  if (_posing) ReturnFromPose();
}

void VelkoRagdoll::DoPose(int index) {
  auto pose = GetPoseData(index);
  if (!pose) return;
  StartRoutine(PoseRoutine(pose, _poseGeneration));
}

void VelkoRagdoll::DoPose(std::shared_ptr<VelkoPose> pose) {
  if (!pose) return;
  StartRoutine(PoseRoutine(std::move(pose), _poseGeneration));
}

// The asset is taken by value so the coroutine keeps it alive across its waits. generation is the
// counter at the start: if it was 3 and ReturnFromPose makes it 4, the next comparison ends the
// sequence.
engine::Routine VelkoRagdoll::PoseRoutine(std::shared_ptr<VelkoPose> pose, long long generation) {
  _nextPose = nullptr;
  auto* bike = _bike.Get();
  // With a limit pose the angle ends the pose, so it isn't started at or past it: with
  // AngleRequired 0.5 and an angle factor of 0.4 the routine stops here. _nextPose is already
  // cleared, so a refused pose doesn't stay queued.
  if (pose->Pose.AngleRequirementIsLimit && bike && bike->CurrentAngleFactor() <= pose->Pose.AngleRequired) co_return;
  if (bike) bike->DoingPose.Invoke();
  _posing = true;

  auto local = [](const engine::Ref<engine::SceneObject>& o) {
    return o ? o->GetTransform().LocalPosition() : Vec3{};
  };
  auto euler = [](const engine::Ref<engine::SceneObject>& o) {
    return o ? o->GetTransform().LocalEulerAngles() : Vec3{};
  };
  // The snapshot must come before the first SetPosePositions, which starts moving these targets;
  // ReturnFromPose uses it as its goal.
  _previousPose = PoseConfig{};
  _previousPose.LeftHandPos = local(_leftArmPos);
  _previousPose.LeftHandEuler = euler(_leftArmPos);
  _previousPose.LeftHandPole = local(_leftArmPole);
  _previousPose.RightHandPos = local(_rightArmPos);
  _previousPose.RightHandEuler = euler(_rightArmPos);
  _previousPose.RightHandPole = local(_rightArmPole);
  _previousPose.LeftLegPos = local(_leftFootPos);
  _previousPose.LeftLegEuler = euler(_leftFootPos);
  _previousPose.LeftLegPole = local(_leftFootPole);
  _previousPose.RightLegPos = local(_rightFootPos);
  _previousPose.RightLegEuler = euler(_rightFootPos);
  _previousPose.RightLegPole = local(_rightFootPole);
  _previousPose.HipPos = local(_hipTarget);
  _previousPose.HipEuler = euler(_hipTarget);
  if (bike)
    if (auto* look = _lookAtIK.Get()) look->Weight = pose->HeadIk ? 1.f : 0.f;

  _currentPoseAsset = pose;
  if (pose->HasIntermediatePoses) {
    for (auto& step : pose->IntermediatePoses) {
      if (generation != _poseGeneration) co_return;  // returned meanwhile: strike no more
      SetPosePositions(step);
      // The wait is the step's hip duration cut to whole milliseconds: 0.3337 s gives 333.7,
      // floored to 333, so 0.333 s.
      co_await engine::WaitForSeconds{std::floor(step.HipDuration * 1000.f) / 1000.f};
    }
    // The loop checks before each step, so a return during the last wait is caught here.
    if (generation != _poseGeneration) co_return;
  }
  SetPosePositions(pose->Pose);
}

// c must belong to the asset in _currentPoseAsset, because _currentPose and the hip tween's
// callback keep its address after this call.
void VelkoRagdoll::SetPosePositions(PoseConfig& c) {
  _currentPose = &c;
  // The flag is stored in the asset and may still be true from an earlier run. The end of the hip
  // move sets it again, and GroundedHand waits for that.
  c.TransitionFinished = false;
  PoseConfig* config = &c;
  if (auto* hip = _hipTarget.Get()) {
    auto move = engine::Tweens::LocalMove(hip->GetTransform(), c.HipPos, c.HipDuration).SetEase(c.HipEase);
    move.OnComplete([config] { config->TransitionFinished = true; });
    engine::Tweens::LocalRotate(hip->GetTransform(), c.HipEuler, c.HipDuration).SetEase(engine::Ease::InOutCirc);
  }
  // Moves one hand's target and pole in a fixed 0.5 s. The new parent is set after the move, since
  // pos is local to the old one. A free hand goes under the bike, a bodied one under the rider;
  // free wins when both are set and the bike exists.
  auto hand = [this](bool active, engine::Ref<engine::SceneObject>& target, engine::Ref<engine::SceneObject>& pole,
                     const Vec3& pos, const Vec3& eul, const Vec3& polePos, bool free, bool bodied) {
    if (!active || !target) return;
    engine::Ref<engine::SceneObject> t = target;
    engine::Ref<VelkoBike> bike = _bike;
    engine::Ref<engine::SceneObject> self(&GetSceneObject());
    TweenLocal(target.Get(), pos, &eul, 0.5f, engine::Ease::InOutCirc, 0, true, [t, bike, self, free, bodied] {
      if (!t) return;
      if (free && bike) t->GetTransform().SetParent(&bike->GetTransform(), true);
      else if (bodied && self) t->GetTransform().SetParent(&self->GetTransform(), true);
    });
    TweenLocal(pole.Get(), polePos, nullptr, 0.5f, engine::Ease::InOutCirc, 0, true);
  };
  hand(c.LeftHandActive, _leftArmPos, _leftArmPole, c.LeftHandPos, c.LeftHandEuler, c.LeftHandPole, c.LeftHandFree,
       c.LeftHandBodied);
  hand(c.RightHandActive, _rightArmPos, _rightArmPole, c.RightHandPos, c.RightHandEuler, c.RightHandPole,
       c.RightHandFree, c.RightHandBodied);
  if (c.LeftLegActive) {
    TweenLocal(_leftFootPos.Get(), c.LeftLegPos, &c.LeftLegEuler, c.LeftLegDuration, engine::Ease::InOutCirc,
               c.LeftLegDelay, true);
    TweenLocal(_leftFootPole.Get(), c.LeftLegPole, nullptr, c.LeftLegDuration, engine::Ease::InOutCirc,
               c.LeftLegDelay, true);
  }
  if (c.RightLegActive) {
    TweenLocal(_rightFootPos.Get(), c.RightLegPos, &c.RightLegEuler, c.RightLegDuration, engine::Ease::InOutCirc,
               c.RightLegDelay, true);
    TweenLocal(_rightFootPole.Get(), c.RightLegPole, nullptr, c.RightLegDuration, engine::Ease::InOutCirc,
               c.RightLegDelay, true);
  }
}

// Raises the generation first so a waiting sequence stops, then tweens the hip and the limbs
// active in the current step back over 0.5 s. _posing drops at once, before those tweens end.
void VelkoRagdoll::ReturnFromPose() {
  ++_poseGeneration;
  const PoseConfig& p = _previousPose;
  TweenLocal(_hipTarget.Get(), p.HipPos, &p.HipEuler, 0.5f, engine::Ease::Linear, 0, false);
  if (const PoseConfig* c = _currentPose) {
    auto* handParent = _handParent.Get();
    auto hand = [&](engine::Ref<engine::SceneObject>& target, engine::Ref<engine::SceneObject>& pole, const Vec3& pos,
                    const Vec3& eul, const Vec3& polePos) {
      if (auto* t = target.Get()) {
        // A free or bodied hand may hang under the bike or the rider by now. The saved values are
        // local ones, so the target goes back under the hand parent before its tween starts.
        if (handParent && t->GetTransform().Parent() != &handParent->GetTransform())
          t->GetTransform().SetParent(&handParent->GetTransform(), true);
      }
      TweenLocal(target.Get(), pos, &eul, 0.5f, engine::Ease::Linear, 0, false);
      TweenLocal(pole.Get(), polePos, nullptr, 0.5f, engine::Ease::Linear, 0, false);
    };
    if (c->LeftHandActive) hand(_leftArmPos, _leftArmPole, p.LeftHandPos, p.LeftHandEuler, p.LeftHandPole);
    if (c->RightHandActive) hand(_rightArmPos, _rightArmPole, p.RightHandPos, p.RightHandEuler, p.RightHandPole);
    if (c->LeftLegActive) {
      TweenLocal(_leftFootPos.Get(), p.LeftLegPos, &p.LeftLegEuler, 0.5f, engine::Ease::Linear, 0, false);
      TweenLocal(_leftFootPole.Get(), p.LeftLegPole, nullptr, 0.5f, engine::Ease::Linear, 0, false);
    }
    if (c->RightLegActive) {
      TweenLocal(_rightFootPos.Get(), p.RightLegPos, &p.RightLegEuler, 0.5f, engine::Ease::Linear, 0, false);
      TweenLocal(_rightFootPole.Get(), p.RightLegPole, nullptr, 0.5f, engine::Ease::Linear, 0, false);
    }
  }
  _hitPoseAngle = false;
  _posing = false;
}

void VelkoRagdoll::PoseFrameWork(float af) {
  if (auto* kb = engine::Keyboard::Current()) {
    if (kb->WasPressedThisFrame("p") && !_posing) DoPose(0);
    const char* digits[] = {"1", "2", "3", "4", "5"};
    // One digit counts per frame, the lowest one pressed.
    for (int i = 0; i < 5; ++i)
      if (kb->WasPressedThisFrame(digits[i])) {
        if (!_posing) DoPose(i);  // an empty slot does nothing
        break;
      }
    if (kb->WasPressedThisFrame("o") && _posing) ReturnFromPose();
  }
  // Leaving the angle ends a pose that had reached it: with AngleRequired 0.5, a factor of 0.45
  // sets the flag below and a later 0.55 returns the rider. Until the flag is set, a high factor
  // doesn't end the pose.
  if (_hitPoseAngle && _currentPose && af > _currentPose->AngleRequired) ReturnFromPose();
  if (_posing && !_hitPoseAngle && _currentPose && af <= _currentPose->AngleRequired) {
    _hitPoseAngle = true;
    // For a limit pose, reaching the angle is the end; the return also clears the flag just set.
    if (_currentPose->AngleRequirementIsLimit) ReturnFromPose();
  }
  if (_nextPose && !_posing) {
    // The factor falls as the bike tips up, so with ActivationAngle 0.7 a level bike (1) keeps the
    // pose queued and 0.65 starts it.
    if (!_nextPose->Pose.RequiresActivationAngle || af <= _nextPose->Pose.ActivationAngle) DoPose(_nextPoseIndex);
  }
}

// Lets the left hand follow the ground once the hip move has finished and the bike is at or past
// the pose's angle.
void VelkoRagdoll::GroundedHand(float af) {
  const PoseConfig* c = _currentPose;
  auto* hand = _leftArmPos.Get();
  if (!_posing || !c || !hand || !c->LeftHandActive || !c->LeftHandGrounded || !c->TransitionFinished ||
      af > c->AngleRequired)
    return;
  engine::Transform& t = hand->GetTransform();
  engine::RaycastHit hit;
  // Leaves out the bike's and rider's own layers, so the cast can't take them for ground.
  int mask = ~engine::LayerMask::GetMask({"Bike", "Rider"});
  // The sphere starts 0.1 above the hand and sweeps 0.2 down, so its lowest point reaches 0.2
  // below the hand. On a hit the hand moves towards 0.05 above the contact, otherwise back to its
  // pose position, by at most 0.1 a call.
  if (engine::Physics::SphereCast(t.Position() + Vec3{0, 0.1f, 0}, 0.1f, Vec3::Down(), hit, 0.2f, mask,
                                  engine::QueryTriggerInteraction::Ignore)) {
    t.SetPosition(Vec3::MoveTowards(t.Position(), hit.Point + Vec3{0, 0.05f, 0}, 0.1f));
  } else {
    t.SetLocalPosition(Vec3::MoveTowards(t.LocalPosition(), c->LeftHandPos, 0.1f));
  }
}

// Writes into the asset's own config, not a copy. Inactive limbs and missing targets keep their
// stored values.
void VelkoRagdoll::BakePoseValues() {
  PoseConfig* c = _currentPose;
  if (!c) return;
  auto read = [](const engine::Ref<engine::SceneObject>& o, Vec3& pos, Vec3* eul) {
    if (!o) return;
    pos = o->GetTransform().LocalPosition();
    if (eul) *eul = o->GetTransform().LocalEulerAngles();
  };
  read(_hipTarget, c->HipPos, &c->HipEuler);
  if (c->LeftHandActive) read(_leftArmPos, c->LeftHandPos, &c->LeftHandEuler), read(_leftArmPole, c->LeftHandPole, nullptr);
  if (c->RightHandActive)
    read(_rightArmPos, c->RightHandPos, &c->RightHandEuler), read(_rightArmPole, c->RightHandPole, nullptr);
  if (c->LeftLegActive) read(_leftFootPos, c->LeftLegPos, &c->LeftLegEuler), read(_leftFootPole, c->LeftLegPole, nullptr);
  if (c->RightLegActive)
    read(_rightFootPos, c->RightLegPos, &c->RightLegEuler), read(_rightFootPole, c->RightLegPole, nullptr);
}

// Places the targets at once, without tweens. The values come from DebugPose, while the current
// pose's flags choose the limbs; with no current pose just the hip is placed.
void VelkoRagdoll::SetPosePositionEditor() {
  if (!DebugPose) return;
  const PoseConfig& d = DebugPose->Pose;
  const PoseConfig* c = _currentPose;
  auto put = [](const engine::Ref<engine::SceneObject>& o, const Vec3& pos, const Vec3* eul) {
    if (!o) return;
    o->GetTransform().SetLocalPosition(pos);
    if (eul) o->GetTransform().SetLocalEulerAngles(*eul);
  };
  put(_hipTarget, d.HipPos, &d.HipEuler);
  if (!c) return;
  if (c->LeftHandActive) put(_leftArmPos, d.LeftHandPos, &d.LeftHandEuler), put(_leftArmPole, d.LeftHandPole, nullptr);
  if (c->RightHandActive)
    put(_rightArmPos, d.RightHandPos, &d.RightHandEuler), put(_rightArmPole, d.RightHandPole, nullptr);
  if (c->LeftLegActive) put(_leftFootPos, d.LeftLegPos, &d.LeftLegEuler), put(_leftFootPole, d.LeftLegPole, nullptr);
  if (c->RightLegActive)
    put(_rightFootPos, d.RightLegPos, &d.RightLegEuler), put(_rightFootPole, d.RightLegPole, nullptr);
}

}  // namespace VelkoBike
