// The rider chooser's live preview: the chosen rider's model standing under
// _riderParent, frozen (kinematic bodies, trigger colliders, no ragdoll or full-body IK)
// and idling, wearing the helmet the save record gives that rider. At start it shows
// the stored "riderId" ("ch02m" when unset). An id the rider catalogue does not know
// shows "ch02m"; a saved helmet the equipment catalogue does not know shows none.
#pragma once
#include <memory>
#include <string>

#include "bike/rider/EquipmentCatalogue.h"
#include "bike/rider/RiderCatalogue.h"
#include "engine/core/Component.h"

namespace Game::Menus {

inline constexpr const char* kRiderIdKey = "riderId";
inline constexpr const char* kDefaultRiderId = "ch02m";

// The stored "riderId", "ch02m" when unset.
std::string StoredRiderId();
// Destroys every child of o (collected first: outside a frame Destroy is immediate).
void DestroyChildren(engine::SceneObject& o);
// Mounts the equipment's model under the rider model's HelmetPivot in place of what
// was there; a null equipment or one without a model leaves the pivot empty.
void MountHelmet(engine::SceneObject& riderModel, const Game::Scriptables::EquipmentData* equipment);

class RiderSpawner : public engine::Cloneable<RiderSpawner> {
 public:
  std::shared_ptr<const Plugins::VelkoBike::Riders::RiderCatalogue> _catalogue;  // loaded at wake when unset
  engine::Ref<engine::SceneObject> _riderParent;
  std::shared_ptr<const Game::Scriptables::EquipmentCatalogue> _equipmentCatalogue;
  std::string _animationName = "Idle";
  engine::Ref<engine::SceneObject> Spawned;

  // Shows rider id in place of the one on show; returns the new model (null when the
  // catalogue has no rider to show).
  engine::SceneObject* UpdateModel(const std::string& id);
  const Game::Scriptables::EquipmentCatalogue* Equipment() const { return _equipmentCatalogue.get(); }

  void Awake() override;
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_riderParent); }
};

}  // namespace Game::Menus
