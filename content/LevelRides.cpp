/*
 * Waits for city scenes to load and, two updates later, asks FreeRide to start the ride in the
 * form Windowed selects.
 */
#include "content/LevelRides.h"

#include "content/CityLevel.h"
#include "content/FreeRide.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace content {

namespace {

class LevelRideStarter : public engine::Cloneable<LevelRideStarter> {
 public:
  bool Windowed = false;

  void Awake() override {
    _listener = engine::SceneManager::SceneLoaded().Add([this](engine::Scene& scene, engine::LoadSceneMode) {
      if (scene.Name() == CityLevel::Name) _framesToWait = 2;  // its objects start first
    });
  }
  void OnDestroy() override { engine::SceneManager::SceneLoaded().Remove(_listener); }
  void Update() override {
    // The load sets 2: the first Update lowers it to 1 and returns, the second reaches 0 and
    // starts the ride. It then rests at 0, so one load gives one attempt, failed or not.
    if (_framesToWait <= 0 || --_framesToWait > 0) return;
    if (!StartRide()) engine::Log::Warning("ridecity: the level has no bike to ride");
  }

 private:
  bool StartRide() const {
    return Windowed ? FreeRide::StartOnBike(true) != nullptr : FreeRide::StartHud() != nullptr;
  }
  int _listener = 0;
  int _framesToWait = 0;
};

}  // namespace

void LevelRides::Watch(bool windowed) {
  auto& holder = engine::SceneObject::Create("Level Rides");
  engine::DontDestroyOnLoad(holder);
  holder.AddComponent<LevelRideStarter>().Windowed = windowed;
}

}  // namespace content
