/*
 * Carries the house scene from its menu to the ride. Awake publishes the controller and, if
 * needed, a level loop, which the three update callbacks then drive. StartGameTrigger finds the
 * controller, has it save the displayed bike and asks for the free ride. That request passes
 * through LoadLevel's _loading gate into a delayed routine that changes the scene.
 */
#include "city/housing/HouseController.h"

#include "bike/customization/ModelLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Cursor.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/online/NotificationManager.h"

namespace Game::Entities {

using taConsole::ConsoleLog;

namespace {
void SetAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const auto& o : objects)
    if (o) o->SetActive(active);
}
}  // namespace

void HouseController::Awake() {
  taJect::Container::Bind<HouseController>().To(this, *this);
  // A loop that is already bound is left alone and _walkLoop stays null, so the callbacks below
  // never tick somebody else's loop a second time.
  if (!taJect::Container::HasBinding<Systems::Level::LevelUpdateSystem>()) {
    _walkLoop = std::make_shared<Systems::Level::LevelUpdateSystem>();
    taJect::Container::Bind<Systems::Level::LevelUpdateSystem>().To(_walkLoop.get(), *this);
  }
}

void HouseController::Start() {
  // Free mode may have been switched on before Start; the menu must not come back over it.
  if (!_freeMode) {
    SetAll(_freePlayObjects, false);
    SetAll(_menuObjects, true);
  }
  if (auto* notifications = Notifications::NotificationManager::Instance())
    notifications->ScheduleNotificationOfType(Notifications::NotificationType::Callback);
}

void HouseController::Update() {
  if (_walkLoop) _walkLoop->Tick();
}
void HouseController::FixedUpdate() {
  if (_walkLoop) _walkLoop->FixedTick();
}
void HouseController::LateUpdate() {
  if (_walkLoop) _walkLoop->LateTick();
}

void HouseController::SwitchToFreeMode() {
  _freeMode = true;
  SetAll(_freePlayObjects, true);
  SetAll(_menuObjects, false);
  ConsoleLog::Log("[House Controller] Free mode: walking the house", ConsoleLog::LogType::Normal);
}

void HouseController::SelectBike(const std::string& bikeId) {
  auto* saves = Services::SaveService();
  if (!saves) return;
  auto& data = saves->Data;
  if (data.OwnedBikes)
    for (size_t i = 0; i < data.OwnedBikes->size(); ++i)
      if ((*data.OwnedBikes)[i].BikeId == bikeId) {
        // The save holds a position in OwnedBikes, not an id: with ids A, B, B, choosing B stores
        // 1.
        data.SelectedBike = static_cast<int32_t>(i);
        break;
      }
  saves->Save();
}

void HouseController::LoadFreePlay() {
  // Stored before the load is requested, so the value is on record when the scene changes half a
  // second later.
  engine::SettingsStore::SetInt("missionId", -1);
  engine::SettingsStore::Save();
  LoadLevel(kCityLevelScene);
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  engine::Cursor::SetVisible(true);
}

void HouseController::LoadLevel(int levelIndex) {
  if (_loading) return;
  // Set before the routine starts, so a second request during the wait can't queue another load.
  // Only a failed load clears it.
  _loading = true;
  StartRoutine(DelayedLoad(levelIndex));
}

engine::Routine HouseController::DelayedLoad(int levelIndex) {
  co_await engine::WaitForSeconds{kLoadDelaySeconds};
  if (!engine::SceneManager::HasScene(levelIndex)) {
    ConsoleLog::Log("[House Controller] No scene " + std::to_string(levelIndex) + " in this build",
                    ConsoleLog::LogType::Error);
    // The house stays open after a missing scene, so a later request has to be let through.
    _loading = false;
    co_return;
  }
  // Bindings go just before the load and after the scene check: a failed load must leave the house
  // with its controller and loop still bound.
  taJect::Container::ClearAllBindings();
  engine::SceneManager::LoadScene(levelIndex, engine::LoadSceneMode::Single);
}

void StartGameTrigger::Interact() {
  HouseController* house = _houseController.Get();
  // Without an authored reference, the controller bound in Awake is used.
  if (!house) house = taJect::Container::Find<HouseController>();
  if (!house) {
    ConsoleLog::Log("[Start Game Trigger] No house controller", ConsoleLog::LogType::Error);
    return;
  }
  // The choice is saved before the ride is requested. With no loader the earlier SelectedBike
  // stands.
  if (auto* loader = _modelLoader.Get()) house->SelectBike(loader->GetModelCode());
  house->LoadFreePlay();
}

}  // namespace Game::Entities
