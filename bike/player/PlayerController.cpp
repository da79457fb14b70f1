/*
 * Passes mission and ride requests on to the bike in Bike, fetched anew at each use, so a call
 * that comes before a bike is set or after it is gone leaves the bike part out. Awake binds the
 * controller and Start hooks the signals that start, stop or dip the engine. Initialize prepares
 * model, sound, place, rider and camera in that order. Leaving the bike takes two steps: Tick
 * turns the action button into _leaveRequest, and LeftBike, polled from outside, carries it out.
 * CanExitBike gates both steps.
 */
#include "bike/player/PlayerController.h"

#include "bike/camera/CameraController.h"
#include "bike/camera/GraphicsPresets.h"
#include "bike/customization/ModelLoader.h"
#include "bike/input/BikeInput.h"
#include "bike/input/InputActionReaders.h"
#include "bike/input/InputActions.h"
#include "bike/player/LoadBikeConfigSystem.h"
#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/MissionSignals.h"
#include "bike/seams/RideSeams.h"
#include "bike/vehicle/CameraParams.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/SceneBus.h"

namespace Game::Entities {
namespace {
using taConsole::ConsoleLog;
}

void PlayerController::Awake() {
  // One object goes in under three types. The casts matter because each interface base has its own
  // address inside the object.
  taJect::Container::Bind<PlayerController>().To(this, *this);
  taJect::Container::Bind<Seams::IMissionBikeController>().To(static_cast<Seams::IMissionBikeController*>(this), *this);
  taJect::Container::Bind<VelkoBike::IRiderIdSource>().To(static_cast<VelkoBike::IRiderIdSource*>(this), *this);
  _actions = std::make_shared<InputActions>();
}

void PlayerController::OnEnable() {
  if (_actions) _actions->PlayerActions().Enable();
}

void PlayerController::OnDisable() {
  if (_actions) _actions->PlayerActions().Disable();
}

void PlayerController::Start() {
  // A second Start would hook each signal twice, and one level-up would then run two engine dips.
  if (_listening) return;
  _listening = true;
  Signals::ListenWhile<Signals::BikeLeveledUpSignal>(*this, [this] { StartRoutine(EngineDip()); });
  // A finished mission stops the engine; the next leg or free roam starts it again.
  Signals::ListenWhile<Signals::MissionCompletedSignal>(*this, [this] { TurnOffBike(); });
  // Bike is read when the signal arrives, not here, so a bike assigned after Start is still
  // reached.
  auto turnOn = [this] {
    if (auto* bike = Bike.Get()) bike->ForceTurnOn();
  };
  Signals::ListenWhile<Signals::StartNextMissionSignal>(*this, turnOn);
  Signals::ListenWhile<Signals::FreeRoamStartedSignal>(*this, turnOn);
}

engine::Routine PlayerController::EngineDip() {
  if (auto* bike = Bike.Get()) bike->TurnDownTemporarily();
  co_await engine::WaitForSeconds{kDoneLevelUpAfter};
  Signals::TriggerOnBus<Signals::BikeDoneLevelUpSignal>();
  co_await engine::WaitForSeconds{kTurnUpAfter};
  // Fetched again because the bike may have been destroyed during the two waits.
  if (auto* bike = Bike.Get()) bike->TurnUpTemporarily();
}

bool PlayerController::Crashed() const {
  auto* bike = Bike.Get();
  // Two sources: the bike's own live flag, and _crashed, which OnCrashed sets and nothing in this
  // class clears. Without Initialize the handler is not hooked and just the live flag counts.
  return _crashed || (bike && bike->Crashed);
}

engine::Vec3 PlayerController::BikePosition() const {
  auto* bike = Bike.Get();
  // Without a bike the result is a default vector, which a caller cannot tell from a real
  // position.
  return bike ? bike->GetTransform().Position() : engine::Vec3{};
}

void PlayerController::MoveBike(const engine::Vec3& position) {
  auto* bike = Bike.Get();
  if (!bike) return;
  bike->GetTransform().SetPosition(position);
  if (auto* body = bike->Body()) {
    // Moving the transform leaves the body's momentum as it was; unless both velocities are
    // zeroed, the bike would shoot or spin away from its new place.
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

void PlayerController::RotateBike(const engine::Vec3& eulerAngles) {
  // These angles are relative to the bike's parent, while MoveBike takes a world position.
  // Velocities are left alone here.
  if (auto* bike = Bike.Get()) bike->GetTransform().SetLocalEulerAngles(eulerAngles);
}

void PlayerController::TurnOnBike() {
  if (auto* bike = Bike.Get()) bike->TurnOn();
  // The fog is applied even when there is no bike to turn on.
  Graphics::ApplyFog(Graphics::GetGraphicsPresetService::ForDrawDistance());
}

void PlayerController::TurnOffBike() {
  if (auto* bike = Bike.Get()) bike->TurnOff();
}

void PlayerController::StopBike() {
  if (auto* bike = Bike.Get()) bike->Stop();
}

void PlayerController::FreezeBike() {
  // A kinematic body no longer answers to forces or gravity. Nothing in this class makes it
  // dynamic again, so a caller that wants to ride on must do that.
  if (auto* bike = Bike.Get())
    if (auto* body = bike->Body()) body->SetIsKinematic(true);
}

void PlayerController::OnCrashed() {
  // Set before the signal goes out, so a listener that asks Crashed() already gets true.
  _crashed = true;
  if (auto* changer = taJect::Container::Find<Seams::IBikeCameraChanger>()) changer->SwitchToTpv();
  Signals::TriggerOnBus<Signals::BikeCrashedSignal>();
}

void PlayerController::FindParts() {
  auto* bike = Bike.Get();
  if (!bike) return;
  // Passing true also searches inactive children. A part that is already set is kept.
  if (!ModelLoader) ModelLoader = bike->GetComponentInChildren<Code::Customization::ModelLoader>(true);
  // The sound loader is found by its interface but stored as a component, hence the cross-cast;
  // Initialize casts it back before use.
  if (!BikeAudio)
    if (auto* sound = bike->GetComponentInChildren<Seams::IBikeSoundLoader>(true))
      BikeAudio = dynamic_cast<engine::Component*>(sound);
  if (!CameraParameters) CameraParameters = bike->CameraParams();
  if (!RiderMount) RiderMount = bike->GetComponentInChildren<VelkoBike::BikeRiderSetup>(true);
  if (!BikeMesh) BikeMesh = &bike->GetSceneObject();
}

void PlayerController::BuildModel() {
  auto* loader = ModelLoader.Get();
  if (!loader) {
    ConsoleLog::Log("[Player Controller] No model loader: the bike keeps its look", ConsoleLog::LogType::Warning);
    return;
  }
  // The save record's selected bike; anything wrong with it gives the default look.
  const Code::MainMenu::SavedBike* selected = nullptr;
  if (auto* save = Services::SaveService(); save && save->Data.OwnedBikes) {
    const auto& owned = *save->Data.OwnedBikes;
    int index = save->Data.SelectedBike;
    // With two owned bikes the valid indexes are 0 and 1, so a SelectedBike of 2, a negative one
    // or an entry without an id leaves selected null.
    if (index >= 0 && index < static_cast<int>(owned.size()) && owned[static_cast<size_t>(index)].BikeId)
      selected = &owned[static_cast<size_t>(index)];
  }
  try {
    // Thrown to share one fallback with a failing Initialize: both end in the handler, which logs
    // the reason and loads the default model.
    if (!selected) throw std::runtime_error("no selected bike in the save record");
    loader->Initialize(*selected->BikeId, selected->LocalBikeId);
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Player Controller] ") + e.what() + ": the default model", ConsoleLog::LogType::Warning);
    loader->Initialize("", 0);
  }
}

void PlayerController::PlaceAtMissionStart(const Seams::IOlderMissionController& missions) {
  if (missions.IsFreeRoam()) return;
  // No set or no marker: the bike stays where it is.
  if (auto spawn = missions.SetSpawnPoint()) {
    // Skipped in free roam, where the bike keeps its current place.
    MoveBike(spawn->Position);
    RotateBike(spawn->EulerAngles);
  }
}

void PlayerController::SetUpRider() {
  auto* mount = RiderMount.Get();
  auto* bike = Bike.Get();
  if (!mount || !bike) {
    ConsoleLog::Log("[Player Controller] No rider mount: the bike rides without a rider", ConsoleLog::LogType::Warning);
    return;
  }
  // The fallback is local: _riderId stays empty, so RiderId() still reports that no override was
  // given.
  std::string riderId = _riderId.empty() ? kDefaultRiderId : _riderId;
  std::optional<std::vector<std::string>> poses;
  // Without a save service poses stays unset, which Setup can tell apart from an empty list.
  if (Services::SaveService()) {
    auto* mountBike = mount->MountBike();
    // The mount's own bike decides whose poses are loaded; the ridden bike's code is used just
    // when the mount has none.
    poses = Systems::LoadBikeConfigSystem::EquippedPoses(mountBike ? mountBike->NameCode : bike->NameCode);
    ConsoleLog::Log("[Player Controller] - Loaded Set Poses...", ConsoleLog::LogType::Normal);
  }
  auto* rider = dynamic_cast<VelkoBike::VelkoRagdoll*>(mount->Setup(riderId, poses));
  // Null when Setup made no rider or one of another type. The head and camera anchors then keep
  // their earlier values.
  if (!rider) return;
  _rider = rider;
  if (auto* head = rider->HeadTransform()) bike->RiderHead = head;
  try {
    Systems::LoadBikeConfigSystem::LoadHelmet(rider->GetSceneObject());
  } catch (const std::exception&) {
    // Bare-headed.
  }
  if (auto* anchors = CameraParameters.Get()) {
    anchors->CameraFirstPersonTarget = rider->HeadTransform();
    // Emptied first, so a repeated set-up does not keep the previous rider's parts in the list.
    anchors->FirstPersonDeformables.clear();
    for (auto* part : rider->GetDeformables()) anchors->FirstPersonDeformables.emplace_back(part);
    anchors->FirstPersonHidables = rider->GetHidables();
  }
}

void PlayerController::Initialize(const std::string& riderOverride) {
  engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
  _riderId = riderOverride;
  auto* bike = Bike.Get();
  if (!bike) {
    ConsoleLog::Log("[Player Controller] No bike: nothing to set up", ConsoleLog::LogType::Error);
    return;
  }
  // Must come before BuildModel and the sound step, which read the references filled here.
  FindParts();
  BuildModel();

  ConsoleLog::Log("[Player Controller] - Bike Initializing...", ConsoleLog::LogType::Normal);
  bike->Initialize();
  // The handler is stored in the bike and may outlive this controller, so it holds a checked
  // reference instead of a raw this.
  engine::Ref<PlayerController> self = this;
  bike->BikeCrashed.Add([self] {
    if (auto* c = self.Get()) c->OnCrashed();
  });

  ConsoleLog::Log("[Player Controller] - Bike Audio Initializing...", ConsoleLog::LogType::Normal);
  if (auto* sound = dynamic_cast<Seams::IBikeSoundLoader*>(BikeAudio.Get())) {
    sound->Initialize();
    auto* loader = ModelLoader.Get();
    // The loader's code names the model actually built, which may be the default one. Without a
    // loader the bike's own code is used, with -1 in place of an exhaust index.
    sound->LoadBikeSounds(loader ? loader->GetModelCode() : bike->NameCode,
                          loader ? loader->GetCurrentSelectedExhaust() : -1);
  }

  auto* missions = taJect::Container::Find<Seams::IOlderMissionController>();
  if (!missions) {
    ConsoleLog::Log("[Player Controller] No mission controller: the set-up stops after the sound",
                    ConsoleLog::LogType::Warning);
    // CanExitBike has not been set at this point, so Tick drops exit presses until EnterBike has
    // run and its cooldown is over.
    return;
  }
  PlaceAtMissionStart(*missions);
  SetUpRider();

  _input = taJect::Container::Find<BikeInput>();
  if (auto* camera = taJect::Container::Find<CameraController>()) camera->ResetCameraAngle();
  if (auto* traffic = taJect::Container::Find<Seams::ITrafficPlayerTarget>())
    traffic->SetPlayerTransform(&bike->GetTransform());
  else
    engine::Log::Error("[Player Controller] No road traffic manager to follow the bike");
  if (auto* minimap = taJect::Container::Find<Seams::IMinimapPlayerFactory>())
    minimap->AddPlayerMarker(bike->GetSceneObject(), *bike);
  CanExitBike = true;
}

void PlayerController::Tick() {
  // Looked for again each frame until found, since the input may be bound after Initialize.
  if (!_input) _input = taJect::Container::Find<BikeInput>();
  if (!_input) return;
  if (VelkoBike::Input::HasRealGamepad() && _actions) VelkoBike::Input::ReadRidingActions(*_actions, *_input);
  auto* bike = Bike.Get();
  if (_input->Action && bike && !bike->OffBike) {
    // Cleared even when leaving is not allowed, so a press during the cooldown is lost and does
    // not take effect later.
    _input->Action = false;
    if (CanExitBike) {
      // Set at once, before LeftBike acts, so that a further press is not taken as a second
      // request.
      bike->OffBike = true;
      _leaveRequest = true;
    }
  }
}

void PlayerController::EnterBike() {
  IsOffBike = false;
  // Closed before the cooldown starts; for the next second neither Tick nor LeftBike lets the
  // player off.
  CanExitBike = false;
  StartRoutine(ExitCooldown());
  if (auto* rider = _rider.Get()) rider->GetSceneObject().SetActive(true);
  if (auto* bike = Bike.Get()) {
    bike->OffBike = false;
    bike->Riding = true;
    bike->Resume();
    bike->TurnOn();
  }
}

engine::Routine PlayerController::ExitCooldown() {
  // Counts real time, so the cooldown also runs out while game time is paused.
  co_await engine::WaitForSecondsRealtime{kExitCooldown};
  CanExitBike = true;
}

bool PlayerController::LeftBike() {
  // A request made before the cooldown stays pending. ForceLeaveBike clears it, so one request
  // gives true once.
  if (!_leaveRequest || !CanExitBike) return false;
  ForceLeaveBike();
  return true;
}

// Needs no request and ignores the cooldown. The rider is hidden, not destroyed, and EnterBike
// shows it again.
void PlayerController::ForceLeaveBike() {
  _leaveRequest = false;
  IsOffBike = true;
  if (auto* rider = _rider.Get()) rider->GetSceneObject().SetActive(false);
  if (auto* bike = Bike.Get()) {
    bike->TurnOff();
    bike->OffBike = true;
    bike->Riding = false;
  }
}

}  // namespace Game::Entities
