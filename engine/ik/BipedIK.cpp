/*
 * Poses a humanoid skeleton by restoring a recorded rest pose and then layering corrections on it:
 * pelvis, spine, head, arms, legs. Solve does nothing until Initialize has succeeded, because the
 * recorded pose is what each solve starts from. Targets and weights are plain data read anew on
 * each solve, and the bending of a single limb is left to LimbSolver. The torso goes first because
 * it carries the shoulders and hips; the limbs then make up for wherever their roots ended up.
 */
#include "engine/ik/BipedIK.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ik/LimbSolver.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Null means "no target" to the callers. Bones pass through here too, but Complete() has ruled out
// null for them by then.
Transform* T(const Ref<SceneObject>& o) { return o ? &o->GetTransform() : nullptr; }

float Weight(float w, float master) { return Mathf::Clamp01(w) * master; }

// How far the chest or pelvis is drawn by a limb whose root is at `from`: toward an
// out-of-reach target by Reach x Pull of the overshoot, away from a too-close one by
// Push of the shortfall.
Vec3 LimbDraw(const Vec3& from, const Vec3& target, float length, const IKChain& chain, float weight) {
  Vec3 to = target - from;
  float d = to.Magnitude();
  // A target on the limb's root gives no direction, and dividing by d would blow up.
  if (d < 1e-6f || length < 1e-6f) return {};
  Vec3 dir = to / d;
  // With length 0.6, d 0.8, Reach 0.5, Pull 1 and weight 1 the draw is 0.2 x 0.5 = 0.1 toward the
  // target. Reach defaults to 0, so a chain pulls nothing until it is set.
  if (d > length) return dir * ((d - length) * Mathf::Clamp01(chain.Reach) * Mathf::Clamp01(chain.Pull) * weight);
  float near = 0.6f * length;
  // With length 0.5 the limit is 0.3, so a target at 0.2 with Push 1 and weight 1 draws 0.1 away.
  // Between the limit and the full length there is no draw.
  if (d < near) return dir * (-(near - d) * Mathf::Clamp01(chain.Push) * weight);
  return {};
}

float LimbLength(const Transform& upper, const Transform& lower, const Transform& end) {
  return Vec3::Distance(upper.Position(), lower.Position()) + Vec3::Distance(lower.Position(), end.Position());
}

// Turns `pivot` so that the point `moved` goes toward moved + shift.
void BendToward(Transform& pivot, const Vec3& moved, const Vec3& shift) {
  // A turn keeps the distance from pivot to point, so the point ends on the line toward moved +
  // shift, not necessarily at it.
  if (shift.SqrMagnitude() < 1e-12f) return;
  Vec3 p = pivot.Position();
  Vec3 from = moved - p, to = moved + shift - p;
  if (from.SqrMagnitude() < 1e-10f || to.SqrMagnitude() < 1e-10f) return;
  // The turn is in world space, so it multiplies from the left, on top of the rotation the bone
  // already has.
  pivot.SetRotation(Quat::FromToRotation(from, to) * pivot.Rotation());
}

}  // namespace

bool BipedReferences::Complete() const {
  for (const Ref<SceneObject>* r : {&Root, &Pelvis, &Spine, &Chest, &Neck, &Head, &LeftUpperArm, &LeftForearm,
                                    &LeftHand, &RightUpperArm, &RightForearm, &RightHand, &LeftThigh, &LeftCalf,
                                    &LeftFoot, &RightThigh, &RightCalf, &RightFoot})
    if (!*r) return false;
  return true;
}

bool FullBodyBipedIK::Initialize() {
  if (!References.Complete()) {
    Log::Error("[IK] " + GetSceneObject().Name() + ": the biped has missing bones; the solver stays off");
    _initialized = false;
    return false;
  }
  // Seventeen bones, which must fit the 18 slots of _rest. Root is required by Complete() but not
  // recorded, so a reset never moves the figure as a whole.
  const Ref<SceneObject>* bones[] = {&References.Pelvis,        &References.Spine,        &References.Chest,
                                     &References.Neck,          &References.Head,         &References.LeftUpperArm,
                                     &References.LeftForearm,   &References.LeftHand,     &References.RightUpperArm,
                                     &References.RightForearm,  &References.RightHand,    &References.LeftThigh,
                                     &References.LeftCalf,      &References.LeftFoot,     &References.RightThigh,
                                     &References.RightCalf,     &References.RightFoot};
  // Starting the count over lets a second call take the current pose as the new rest pose.
  _restCount = 0;
  for (const auto* b : bones) {
    Transform& t = (*b)->GetTransform();
    // The entry holds a raw pointer: the bone must live as long as the pose is in use, and putting
    // another bone in References calls for a new Initialize.
    _rest[_restCount++] = {&t, t.LocalPosition(), t.LocalRotation()};
  }
  _initialized = true;
  return true;
}

void FullBodyBipedIK::ResetToRest() {
  for (int i = 0; i < _restCount; ++i) {
    Transform& t = *_rest[i].bone;
    // Solve changes the position of the pelvis alone and only turns the other bones, so this write
    // is usually skipped for them.
    if (t.LocalPosition() != _rest[i].position) t.SetLocalPosition(_rest[i].position);
    t.SetLocalRotation(_rest[i].rotation);
  }
}

void FullBodyBipedIK::Start() {
  // A rest pose recorded by an earlier explicit call is kept, not replaced by the pose the bones
  // have now.
  if (!_initialized) Initialize();
}

void FullBodyBipedIK::LateUpdate() { Solve(); }

void FullBodyBipedIK::Solve() {
  if (!_initialized || !References.Complete()) return;
  // Without the reset each frame's corrections would pile up on the last frame's. It stands before
  // the weight test, so a master weight of 0 shows the rest pose.
  ResetToRest();
  const float master = Mathf::Clamp01(Solver.IKPositionWeight);
  if (master <= 0) return;
  auto& R = References;
  Transform& pelvis = R.Pelvis->GetTransform();
  Transform& spine = R.Spine->GetTransform();
  Transform& chest = R.Chest->GetTransform();
  Transform& head = R.Head->GetTransform();
  // Taken before the pelvis or spine turns, as both carry the head with them.
  const Quat headRest = head.Rotation();

  // 1. Body effector.
  if (Transform* target = T(Solver.BodyEffector.Target)) {
    float wp = Weight(Solver.BodyEffector.PositionWeight, master);
    if (wp > 0) pelvis.SetPosition(Vec3::Lerp(pelvis.Position(), target->Position(), wp));
    float wr = Weight(Solver.BodyEffector.RotationWeight, master);
    if (wr > 0) pelvis.SetRotation(Quat::Slerp(pelvis.Rotation(), target->Rotation(), wr));
  }

  struct Limb {
    IKEffector* effector;
    IKChain* chain;
    Transform *upper, *lower, *end;
  };
  Limb legs[] = {{&Solver.LeftFootEffector, &Solver.LeftLegChain, T(R.LeftThigh), T(R.LeftCalf), T(R.LeftFoot)},
                 {&Solver.RightFootEffector, &Solver.RightLegChain, T(R.RightThigh), T(R.RightCalf), T(R.RightFoot)}};
  Limb arms[] = {{&Solver.LeftHandEffector, &Solver.LeftArmChain, T(R.LeftUpperArm), T(R.LeftForearm), T(R.LeftHand)},
                 {&Solver.RightHandEffector, &Solver.RightArmChain, T(R.RightUpperArm), T(R.RightForearm),
                  T(R.RightHand)}};

  // 2. Legs draw the pelvis, arms draw the chest (averaged over the limbs that have targets).
  auto draw = [&](Limb* limbs) {
    Vec3 sum{};
    int n = 0;
    for (int i = 0; i < 2; ++i) {
      Transform* target = T(limbs[i].effector->Target);
      float w = Weight(limbs[i].effector->PositionWeight, master);
      // A skipped limb is not counted in n, so a single active leg moves the pelvis by its full
      // draw, not by half of it.
      if (!target || w <= 0) continue;
      float length = LimbLength(*limbs[i].upper, *limbs[i].lower, *limbs[i].end);
      sum += LimbDraw(limbs[i].upper->Position(), target->Position(), length, *limbs[i].chain, w);
      ++n;
    }
    return n ? sum / static_cast<float>(n) : Vec3{};
  };
  // This must come before the arms are measured, since moving the pelvis moves the shoulders as
  // well.
  Vec3 pelvisShift = draw(legs);
  if (pelvisShift.SqrMagnitude() > 0) pelvis.SetPosition(pelvis.Position() + pelvisShift);

  // Where the hands are after the pelvis move but before the spine bends; solve() blends from here
  // when a hand should not follow the chest.
  Vec3 handsBefore[2] = {arms[0].end->Position(), arms[1].end->Position()};
  Vec3 chestShift = draw(arms);
  BendToward(spine, chest.Position(), chestShift);
  float keepHead = Mathf::Clamp01(Solver.HeadMapping.MaintainRotationWeight);
  if (keepHead > 0) head.SetRotation(Quat::Slerp(head.Rotation(), headRest, keepHead));

  // 3-4. Limbs, then the end bones' rotations.
  auto solve = [&](Limb& limb, int residual, const Vec3* startBefore) {
    Transform* target = T(limb.effector->Target);
    float w = Weight(limb.effector->PositionWeight, master);
    // Cleared first, so a limb with no target or no weight reports 0 and not an old distance.
    _residuals[residual] = 0;
    if (!target) return;
    if (w > 0) {
      Vec3 start = limb.end->Position();
      if (startBefore)
        start = Vec3::Lerp(*startBefore, start, Mathf::Clamp01(limb.effector->MaintainRelativePositionWeight));
      LimbGoal goal;
      goal.Target = Vec3::Lerp(start, target->Position(), w);
      // w is already blended into Target. Passing it here again would apply it twice: 0.5 would
      // move the limb a quarter of the way.
      goal.PositionWeight = 1;
      // Declared outside the if because goal keeps a pointer to it until the limb is solved.
      Vec3 bendPoint;
      if (Transform* bendGoal = T(limb.chain->BendGoal)) {
        bendPoint = bendGoal->Position();
        goal.BendGoal = &bendPoint;
        goal.BendGoalWeight = Mathf::Clamp01(limb.chain->BendGoalWeight) * master;
      }
      LimbSolver::Solve(*limb.upper, *limb.lower, *limb.end, goal);
      // Measured to the blended point, so a limb at weight 0.5 that gets there reports about 0
      // although the target object is still away.
      _residuals[residual] = Vec3::Distance(limb.end->Position(), goal.Target);
    }
    float wr = Weight(limb.effector->RotationWeight, master);
    // Comes last because turning the limb's bones also turns the end bone. It works with a
    // position weight of 0 too.
    if (wr > 0) limb.end->SetRotation(Quat::Slerp(limb.end->Rotation(), target->Rotation(), wr));
  };
  // The order matches Residuals(). Legs pass null: the feet blend from where the pelvis left them.
  solve(arms[0], 0, &handsBefore[0]);
  solve(arms[1], 1, &handsBefore[1]);
  solve(legs[0], 2, nullptr);
  solve(legs[1], 3, nullptr);
}

}  // namespace engine
