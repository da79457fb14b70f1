/*
 * Seats the rider figure on its bike and poses it with a single IK solve. SetUp aims the IK at a
 * mount and clears _posed, Update keeps the figure on the bike, and LateUpdate solves once and
 * sets _posed. The _debug flag stops both the following and the solving.
 */
#include "city/cops/CopIk.h"

#include "bike/rider/BikeRiderSetup.h"
#include "city/cops/CopBikeEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/ik/Animator.h"
#include "engine/ik/BipedIK.h"

namespace Game::Cops {

void CopIk::SetUp(VelkoBike::BikeRiderSetup& mount) {
  _bikeRiderSetup = &mount;
  if (auto* ik = _ik.Get()) VelkoBike::AimIkAtMount(*ik, mount);
  if (auto* animator = _animator.Get()) {
    animator->SetBool("Idle", false);
    animator->SetBool("Riding", true);
  }
  // A new mount makes the held pose stale; clearing this has the next LateUpdate solve again.
  _posed = false;
}

void CopIk::Start() {
  if (!_ik) _ik = GetComponent<engine::FullBodyBipedIK>();
  if (!_animator) _animator = GetComponent<engine::Animator>();
  // A mount that is already set, in the scene or by an earlier SetUp, wins over the one found on
  // the bike.
  if (auto* bike = CopBike.Get(); bike && !_bikeRiderSetup)
    _bikeRiderSetup = bike->GetComponentInChildren<VelkoBike::BikeRiderSetup>(true);
  if (auto* mount = _bikeRiderSetup.Get()) SetUp(*mount);
  // The IK solves only when asked: once, below.
  if (auto* ik = _ik.Get()) ik->SetEnabled(false);
}

void CopIk::Update() {
  if (_debug) return;
  auto* bike = CopBike.Get();
  if (!bike) return;
  auto& t = GetTransform();
  const auto& b = bike->GetTransform();
  if (t.Parent() == &b) return;  // riding as its child: already there
  t.SetPosition(b.Position());
  t.SetRotation(b.Rotation());
}

void CopIk::LateUpdate() {
  if (_posed || _debug) return;
  auto* ik = _ik.Get();
  // _posed stays false here, so the solve is tried again next frame until both the IK and the
  // mount exist.
  if (!ik || !_bikeRiderSetup) return;
  if (!ik->Initialized()) ik->Initialize();
  ik->Solve();
  _posed = true;
}

}  // namespace Game::Cops
