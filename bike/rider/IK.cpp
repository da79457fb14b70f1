/*
 * Bends a bone chain so that its tip reaches a target. Awake records the rest pose relative to the
 * parent of the chain's root, so moving the whole rig does not alter it. LateUpdate copies the
 * bones' positions into that space, solves and applies the pole on the copy, and only then writes
 * the bones back.
 */
#include "bike/rider/IK.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "framework/console/ConsoleLog.h"

namespace VelkoBike {

using engine::Quat;
using engine::Vec3;

Quat IK::RootRotation() const {
  engine::Transform* parent = _bones.empty() ? nullptr : _bones.front()->Parent();
  return parent ? parent->Rotation() : Quat::Identity();
}

Vec3 IK::ToRoot(const Vec3& world) const {
  engine::Transform* parent = _bones.empty() ? nullptr : _bones.front()->Parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

Vec3 IK::FromRoot(const Vec3& local) const {
  engine::Transform* parent = _bones.empty() ? nullptr : _bones.front()->Parent();
  return parent ? parent->TransformPoint(local) : local;
}

void IK::Awake() {
  _bones.clear();
  engine::Transform* t = &GetTransform();
  // A chain of ChainLength segments has one more bone: the default 2 collects the tip, its parent
  // and its grandparent.
  for (int i = 0; i <= ChainLength; ++i) {
    if (!t) {
      taConsole::ConsoleLog::Log("The chain value is longer than the ancestor chain!",
                                 taConsole::ConsoleLog::LogType::Error);
      _bones.clear();
      return;
    }
    _bones.push_back(t);
    t = t->Parent();
  }
  std::reverse(_bones.begin(), _bones.end());
  if (!Target) {
    auto& target = engine::SceneObject::Create(GetSceneObject().Name() + " Target");
    target.GetTransform().SetPosition(GetTransform().Position());
    Target = &target;
  }
  Quat rootInverse = RootRotation().Inverse();
  _startTargetRotation = rootInverse * Target->GetTransform().Rotation();
  _lengths.assign(_bones.size() - 1, 0);
  _startDirection.assign(_bones.size() - 1, Vec3{});
  _startRotation.assign(_bones.size(), Quat::Identity());
  _total = 0;
  for (size_t i = 0; i < _bones.size(); ++i) {
    _startRotation[i] = rootInverse * _bones[i]->Rotation();
    if (i + 1 < _bones.size()) {
      _startDirection[i] = ToRoot(_bones[i + 1]->Position()) - ToRoot(_bones[i]->Position());
      _lengths[i] = _startDirection[i].Magnitude();
      _total += _lengths[i];
    }
  }
  _ready = true;
}

void IK::LateUpdate() {
  if (!_ready || HasCrashed || !Target) return;
  const size_t n = _bones.size();
  std::vector<Vec3> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = ToRoot(_bones[i]->Position());
  const Vec3 target = ToRoot(Target->GetTransform().Position());
  const float snap = std::clamp(SnapBackStrength, 0.f, 1.f);
  // At strength 1 the rest shape is rebuilt from the root, at 0 the current positions stay. p[i]
  // is already snapped, so the change carries down the chain.
  for (size_t i = 0; i + 1 < n; ++i) p[i + 1] = Vec3::Lerp(p[i + 1], p[i] + _startDirection[i], snap);

  // With lengths 0.3 and 0.2 a target 0.6 away is out of reach (0.36 >= 0.25), so the chain is
  // laid straight toward it.
  if ((target - p[0]).SqrMagnitude() >= _total * _total) {
    Vec3 dir = (target - p[0]).Normalized();
    for (size_t i = 1; i < n; ++i) p[i] = p[i - 1] + dir * _lengths[i - 1];
  } else {
    for (int it = 0; it < std::max(1, Iterations); ++it) {
      p[n - 1] = target;
      // Works from the tip back to the bone after the root; p[0] is not moved.
      for (size_t i = n - 1; i-- > 1;) p[i] = p[i + 1] + (p[i] - p[i + 1]).Normalized() * _lengths[i];
      // Works outward from the fixed root and restores each length, so any remaining error shows
      // up as a gap at the tip.
      for (size_t i = 1; i < n; ++i) p[i] = p[i - 1] + (p[i] - p[i - 1]).Normalized() * _lengths[i - 1];
      if ((p[n - 1] - target).SqrMagnitude() < Delta * Delta) break;
    }
  }
  if (Pole) {
    Vec3 pole = ToRoot(Pole->GetTransform().Position());
    // Turning a joint about the line between its neighbours keeps its distance to both. When the
    // neighbours coincide, or the joint or pole lies on that line, there is no angle to measure
    // and the joint is skipped.
    for (size_t i = 1; i + 1 < n; ++i) {
      Vec3 normal = p[i + 1] - p[i - 1];
      if (normal.SqrMagnitude() < 1e-12f) continue;
      normal = normal.Normalized();
      Vec3 toPole = Vec3::ProjectOnPlane(pole - p[i - 1], normal);
      Vec3 toBone = Vec3::ProjectOnPlane(p[i] - p[i - 1], normal);
      if (toPole.SqrMagnitude() < 1e-12f || toBone.SqrMagnitude() < 1e-12f) continue;
      float angle = Vec3::SignedAngle(toBone, toPole, normal);
      p[i] = Quat::AngleAxis(angle, normal) * (p[i] - p[i - 1]) + p[i - 1];
    }
  }

  Quat root = RootRotation();
  for (size_t i = 0; i < n; ++i) {
    // Each bone but the tip turns by what carries its rest direction to the solved one. The tip
    // has no next bone, so it takes the target's rotation change since Awake.
    Quat local = i + 1 < n ? Quat::FromToRotation(_startDirection[i], p[i + 1] - p[i]) * _startRotation[i]
                           : (root.Inverse() * Target->GetTransform().Rotation()) * _startTargetRotation.Inverse() *
                                 _startRotation[i];
    // Written root first, because moving a bone carries its children along; each child is then put
    // in its own place.
    _bones[i]->SetRotation(root * local);
    _bones[i]->SetPosition(FromRoot(p[i]));
  }
  // With three bones, 0 picks the tip (k = 2) and 1 its parent. The rotations were just rewritten,
  // so the extra angle does not build up over frames.
  int k = static_cast<int>(n) - 1 - RotationParentNumber;
  if (k >= 0 && k < static_cast<int>(n) && ExtraRotation != Vec3{})
    _bones[static_cast<size_t>(k)]->SetLocalEulerAngles(_bones[static_cast<size_t>(k)]->LocalEulerAngles() +
                                                       ExtraRotation);
}

}  // namespace VelkoBike
