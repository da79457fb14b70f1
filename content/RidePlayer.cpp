/*
 * Finds who is riding or walking in a ride and assembles the on-foot figure. The lookup stores
 * weak-looking handles that may be empty, so both state queries test them on each call. Walking
 * builds on OnFoot, which settles that a walker exists before its scene object is asked for.
 * BuildWalker wires a complete walker and hands back its entity.
 */
#include "content/RidePlayer.h"

#include "bike/player/BikeEntity.h"
#include "bike/player/PlayerEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "content/RideLooks.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

namespace content {

RidePlayer RidePlayer::Of(engine::SceneObject& bike) {
  RidePlayer p;
  p.Entity = bike.GetComponent<Game::Entities::BikeEntity>();
  p.Walker = engine::FindObjectOfType<Game::Entities::PlayerEntity>(true);
  return p;
}

bool RidePlayer::OnFoot() const {
  auto* walker = Walker.Get();
  // The walker's own flag is tested first; the bike's Riding flag can still veto below, so both
  // must agree.
  if (!walker || walker->OnBike) return false;
  auto* entity = Entity.Get();
  // With no bike entity there is nothing to ride, so an existing walker counts as on foot.
  return !entity || !entity->Riding;
}

// The order matters: OnFoot is false for an empty Walker, which keeps the dereference on the right
// from running.
bool RidePlayer::Walking() const { return OnFoot() && Walker->GetSceneObject().ActiveInHierarchy(); }

Game::Entities::PlayerEntity& RidePlayer::BuildWalker(const std::string& name, const engine::Vec3& feet,
                                                       engine::Transform* parent) {
  auto& walker = engine::SceneObject::Create(name, parent);
  walker.SetTag("Player");
  walker.SetLayer(engine::LayerMask::NameToLayer("Player"));
  walker.GetTransform().SetPosition(feet);
  auto& body = walker.AddComponent<engine::RigidBody>();
  body.SetMass(70);
  // Physics may push the body but not turn it, so the capsule stays upright.
  body.SetConstraints(engine::RigidBodyConstraints::FreezeRotation);
  auto& capsule = walker.AddComponent<engine::CapsuleCollider>();
  // Half the height of 1.8 puts the capsule's bottom at 0, level with the feet.
  capsule.SetCenter({0, 0.9f, 0});
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.8f);
  auto& neck = engine::SceneObject::Create("Neck", &walker.GetTransform());
  neck.GetTransform().SetLocalPosition({0, 1.0f, 0});
  auto& head = engine::SceneObject::Create("Head", &neck.GetTransform());
  head.GetTransform().SetLocalPosition({0, 0.5f, 0});
  head.AddComponent<engine::Camera>();
  auto& player = walker.AddComponent<Game::Entities::PlayerEntity>();
  player.Body = &body;
  player.Head = &head;
  player.InteractableLayer = engine::LayerMask::GetMask({"Interactable"});
  RideLooks::DressWalker(walker);
  return player;
}

}  // namespace content
