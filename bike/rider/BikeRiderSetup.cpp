/*
 * Turns a rider id into a live rider beside the bike. The overload taking pose names loads them
 * and hands over to the main Setup, which resolves the id in the catalogue, instantiates the
 * entry's template and leaves the wiring to VelkoRagdoll::Setup. That wiring comes back here
 * through AimIkAtMount, which points the rider's solver at this mount's target objects.
 */
#include "bike/rider/BikeRiderSetup.h"

#include "engine/ik/BipedIK.h"

#include "bike/rider/RiderCatalogue.h"
#include "bike/rider/VelkoPose.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "framework/console/ConsoleLog.h"

namespace VelkoBike {

using taConsole::ConsoleLog;

VelkoRagdoll* BikeRiderSetup::Setup(
    const std::string& riderId,
    const std::optional<std::vector<std::shared_ptr<Game::Scriptables::Poses::VelkoPose>>>& poses) {
  // Loaded only when no catalogue was assigned, then kept on the component, so later calls reuse
  // it.
  if (!RiderCatalogue) RiderCatalogue = Plugins::VelkoBike::Riders::RiderCatalogue::Load();
  if (!RiderCatalogue || RiderCatalogue->Riders.empty()) {
    ConsoleLog::Log("[Rider Setup] The rider catalogue is empty: no rider for the bike", ConsoleLog::LogType::Error);
    return nullptr;
  }
  const auto* entry = RiderCatalogue->Find(riderId);
  if (!entry) {
    ConsoleLog::Log("[Rider Setup] Could not load rider for id " + riderId + ". Reverting to fallback.",
                    ConsoleLog::LogType::Normal);
    // front() is valid here because an empty catalogue has already returned above.
    entry = &RiderCatalogue->Riders.front();
  }
  // No list keeps the configured poses, while a given but empty list clears them.
  if (poses) Poses = *poses;

  const engine::Prefab* prefab = engine::Prefabs::Find(entry->Template);
  if (!prefab) {
    ConsoleLog::Log("[Rider Setup] No rider template '" + entry->Template + "' for " + entry->Id,
                    ConsoleLog::LogType::Error);
    return nullptr;
  }
  // Beside the bike (under the bike's parent): the rider places itself on it each frame.
  engine::Transform* parent = nullptr;
  // Without a bike the mount's grandparent is taken, which is the same object when the mount is a
  // direct child of the bike.
  if (auto* bike = Bike.Get()) parent = bike->GetTransform().Parent();
  else if (auto* up = GetTransform().Parent()) parent = up->Parent();
  engine::SceneObject& rider = engine::Instantiate(*prefab, parent);
  auto* ragdoll = rider.GetComponent<VelkoRagdoll>();
  if (!ragdoll) {
    ConsoleLog::Log("[Rider Setup] Rider template '" + entry->Template + "' has no VelkoRagdoll",
                    ConsoleLog::LogType::Error);
    return nullptr;
  }
  if (auto* bike = Bike.Get())
    rider.GetTransform().SetPositionAndRotation(bike->GetTransform().Position(), bike->GetTransform().Rotation());
  // This is the id actually used, so after a fallback it is the first rider's and not the
  // requested one. It is set before Setup because SetupCompleted fires inside that call and its
  // listeners may read it.
  ragdoll->RiderId = entry->Id;
  ragdoll->Setup(*this);
  return ragdoll;
}

Game::Seams::IRider* BikeRiderSetup::Setup(const std::string& riderId,
                                           const std::optional<std::vector<std::string>>& poses) {
  std::optional<std::vector<std::shared_ptr<Game::Scriptables::Poses::VelkoPose>>> loaded;
  if (poses) {
    loaded.emplace();
    // Poses that fail to load are dropped and the rest keep their order: A, B, C with B missing
    // gives A, C.
    for (const auto& name : *poses)
      if (auto pose = Game::Scriptables::Poses::VelkoPose::Load(name)) loaded->push_back(pose);
  }
  return Setup(riderId, loaded);
}

void AimIkAtMount(engine::FullBodyBipedIK& ik, const BikeRiderSetup& mount) {
  auto& s = ik.Solver;
  s.BodyEffector.Target = mount.HipTransform;
  s.LeftHandEffector.Target = mount.LeftArmPos;
  s.LeftArmChain.BendGoal = mount.LeftArmPole;
  s.RightHandEffector.Target = mount.RightArmPos;
  s.RightArmChain.BendGoal = mount.RightArmPole;
  s.LeftFootEffector.Target = mount.LeftLegPos;
  s.RightFootEffector.Target = mount.RightLegPos;
  s.LeftLegChain.BendGoal = mount.LeftLegPole;
  s.RightLegChain.BendGoal = mount.RightLegPole;
}

}  // namespace VelkoBike
