/*
 * Assembles a rideable bike in a fixed order: model, controller, crash hook, sound, then rider,
 * poses and helmet. Load picks the rider id and runs LoadBike before LoadRider. Missing loaders,
 * mounts, saves or catalogue entries are mostly logged and skipped, so the bike stays usable with
 * less on it. The rider set up by the mount is kept in _ragdoll for the caller, and a crash later
 * switches the view and raises a signal on the bus.
 */
#include "bike/player/LoadBikeConfigSystem.h"

#include "bike/customization/ModelLoader.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/RideSeams.h"
#include "framework/signals/SceneBus.h"
#include "bike/rider/EquipmentCatalogue.h"
#include "bike/rider/Helmets.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/state/BikeData.h"

namespace Game::Systems {

using Services::SaveService;
using taConsole::ConsoleLog;

namespace {

// Prefers the bound catalogue and wraps it in a shared_ptr with an empty owner, which deletes
// nothing. That pointer does not extend the catalogue's life, so use it briefly and do not store
// it.
std::shared_ptr<const Scriptables::BikeDataCatalogue> BikeCatalogue() {
  Scriptables::BikeDataCatalogue* bound = nullptr;
  if (taJect::Container::TryResolvePermanent(bound) && bound)
    return std::shared_ptr<const Scriptables::BikeDataCatalogue>(std::shared_ptr<void>(), bound);
  return Scriptables::BikeDataCatalogue::Load();
}

}  // namespace

void LoadBikeConfigSystem::Load(VelkoBike::VelkoBike& bike, bool overrideRider, const std::string& riderIdOverride) {
  // With the override set, the given id is used even when it is empty; the stored setting is not
  // consulted.
  std::string riderId = overrideRider ? riderIdOverride : engine::SettingsStore::GetString("riderId", "");
  LoadBike(bike, 0);
  LoadRider(bike, riderId);
}

// The model is dressed first because the sound step asks the loader which exhaust is selected.
// Each call adds a crash handler, so run this once per bike.
void LoadBikeConfigSystem::LoadBike(VelkoBike::VelkoBike& bike, int localBikeId) {
  ConsoleLog::Log("[Bike Spawner System] - Model Loader Initializing...", ConsoleLog::LogType::Normal);
  auto* loader = bike.GetComponentInChildren<Code::Customization::ModelLoader>(true);
  if (loader)
    loader->Initialize(bike.NameCode, localBikeId);
  else
    ConsoleLog::Log("[Bike Spawner System] No model loader on bike " + bike.NameCode + ": left undressed",
                    ConsoleLog::LogType::Warning);

  ConsoleLog::Log("[Bike Spawner System] - Bike Initializing...", ConsoleLog::LogType::Normal);
  bike.Initialize();
  // The handler is static and captures nothing, so it does not depend on this system staying
  // alive.
  bike.BikeCrashed.Add([] { OnBikeCrashed(); });

  ConsoleLog::Log("[Bike Spawner System] - Bike Audio Initializing...", ConsoleLog::LogType::Normal);
  if (auto* sound = bike.GetComponentInChildren<Seams::IBikeSoundLoader>(true)) {
    sound->Initialize();
    // Without a model loader there is no exhaust choice, and -1 is passed instead.
    sound->LoadBikeSounds(bike.NameCode, loader ? loader->GetCurrentSelectedExhaust() : -1);
  } else {
    ConsoleLog::Log("[Bike Spawner System] No sound loader on bike " + bike.NameCode + ": it rides silently",
                    ConsoleLog::LogType::Normal);
  }
}

// Nothing and an empty list differ: nothing means the bike could not be looked up, an empty list
// means it was found but has no usable pose equipped.
std::optional<std::vector<std::string>> LoadBikeConfigSystem::EquippedPoses(const std::string& bikeId) {
  auto* save = SaveService();
  if (!save) return std::nullopt;
  const Code::MainMenu::SavedBike* owned = nullptr;
  if (save->Data.OwnedBikes)
    for (const auto& b : *save->Data.OwnedBikes)
      if (b.BikeId && *b.BikeId == bikeId) {
        // The first record with this id wins if there are duplicates.
        owned = &b;
        break;
      }
  auto catalogue = BikeCatalogue();
  const Scriptables::BikeData* entry = catalogue ? catalogue->Find(bikeId) : nullptr;
  if (!owned || !entry) {
    ConsoleLog::Log("[Bike Spawner System] No owned bike or catalogue entry for " + bikeId + ": no poses",
                    ConsoleLog::LogType::Warning);
    return std::nullopt;
  }
  std::vector<std::string> poses;
  if (owned->EquippedPoses)
    for (int32_t index : *owned->EquippedPoses) {
      if (index == -1) continue;
      // With 4 available poses, the slots 2, -1, 7, 0 give poses 2 and 0 in that order; 7 is
      // logged, -1 is skipped silently.
      if (index < 0 || index >= static_cast<int32_t>(entry->AvailablePoses.size())) {
        ConsoleLog::Log("[Bike Spawner System] Pose " + std::to_string(index) + " is not offered by " + bikeId,
                        ConsoleLog::LogType::Warning);
        continue;
      }
      // The name is copied, so the list stays valid after the catalogue is released.
      poses.push_back(entry->AvailablePoses[index]);
    }
  return poses;
}

void LoadBikeConfigSystem::LoadRider(VelkoBike::VelkoBike& bike, const std::string& riderId) {
  auto* mount = bike.GetComponentInChildren<Seams::IRiderMount>(true);
  if (!mount) {
    ConsoleLog::Log("[Bike Spawner System] No rider mount on bike " + bike.NameCode, ConsoleLog::LogType::Warning);
    return;
  }
  VelkoBike::VelkoBike* mountBike = mount->MountBike();
  // The poses belong to the bike the mount reports; the bike passed in is the fallback.
  std::string code = mountBike ? mountBike->NameCode : bike.NameCode;
  _ragdoll = mount->Setup(riderId, EquippedPoses(code));
  if (!_ragdoll) return;
  engine::SceneObject& rider = _ragdoll->RiderObject();
  // A helmet is optional: a failure such as a missing model is logged, and the rider is still
  // hidden below.
  try {
    LoadHelmet(rider);
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Bike Spawner System] No helmet: ") + e.what(), ConsoleLog::LogType::Warning);
  }
  rider.SetActive(false);
}

void LoadBikeConfigSystem::LoadHelmet(engine::SceneObject& riderObject) {
  auto catalogue = Scriptables::EquipmentCatalogue::Load();
  std::string riderId = engine::SettingsStore::GetString("riderId", kDefaultHelmetRiderId);
  auto* save = SaveService();
  if (!save || !save->Data.Riders) return;
  const Code::MainMenu::SavedRider* saved = nullptr;
  for (const auto& r : *save->Data.Riders)
    if (r.RiderId && *r.RiderId == riderId) {
      saved = &r;
      break;
    }
  if (!saved) return;
  auto* pivot = riderObject.GetComponentInChildren<Entities::HelmetPivot>(true);
  if (!pivot) return;
  // Outside a frame Destroy is immediate and takes the child out of the list: collect first.
  std::vector<engine::SceneObject*> mounted;
  for (const auto& child : pivot->GetSceneObject().Children()) mounted.push_back(child.get());
  for (auto* child : mounted) engine::Destroy(*child);
  // The pivot has been emptied by now, so an unknown helmet or one without a model leaves the head
  // bare. The returns before the clearing leave mounted children in place.
  const Scriptables::EquipmentData* equipment = catalogue->Find(saved->Helmet);
  if (!equipment || equipment->EquipmentModel.empty()) return;
  const engine::Prefab* model = engine::Prefabs::Find(equipment->EquipmentModel);
  if (!model) throw std::runtime_error("no helmet model '" + equipment->EquipmentModel + "'");
  auto& helmet = engine::Instantiate(*model, &pivot->GetTransform());
  // Drops an offset stored in the model, so the helmet sits on the pivot; rotation and scale are
  // not touched here.
  helmet.GetTransform().SetLocalPosition(engine::Vec3::Zero());
}

// The view changes before the signal goes out, so listeners run with the switch already requested.
// The signal is raised without a camera changer too.
void LoadBikeConfigSystem::OnBikeCrashed() {
  if (auto* changer = taJect::Container::Find<Seams::IBikeCameraChanger>())
    changer->SwitchToTpv();
  else
    ConsoleLog::Log("[Bike Spawner System] No bike camera changer: the view stays as it is",
                    ConsoleLog::LogType::Normal);
  Signals::TriggerOnBus<Signals::BikeCrashedSignal>();
}

}  // namespace Game::Systems
