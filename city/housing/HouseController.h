// The house hub's mode switch and ride start. The house starts in menu mode (the menu
// objects on, the free-play objects off); SwitchToFreeMode turns the player loose to
// walk the house. A ride starts once: the first LoadLevel waits 500 ms and loads that
// build index; later requests are ignored. Bound in the container for the scene.
//
// The walker needs a level loop; a house scene has none, so the controller makes the
// house's own (bound for the scene, ticked by it) when no loop is bound yet.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bike/player/Interactables.h"
#include "bike/player/PlayerController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Code::Customization {
class ModelLoader;
}
namespace Game::Systems::Level {
class LevelUpdateSystem;
}

namespace Game::Entities {

class HouseController : public engine::Component {
 public:
  static constexpr int kCityLevelScene = 6;
  static constexpr float kLoadDelaySeconds = 0.5f;

  std::vector<engine::Ref<engine::SceneObject>> _freePlayObjects;
  std::vector<engine::Ref<engine::SceneObject>> _menuObjects;

  // SelectedBike = the first owned bike with that id (kept when none has it); saves.
  void SelectBike(const std::string& bikeId);
  // "missionId" = -1 (free ride), then the city; the pointer is freed and shown.
  void LoadFreePlay();
  void LoadLevel(int levelIndex);
  void SwitchToFreeMode();

  bool Loading() const { return _loading; }
  bool InFreeMode() const { return _freeMode; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  engine::Routine DelayedLoad(int levelIndex);

  bool _loading = false;
  bool _freeMode = false;
  std::shared_ptr<Systems::Level::LevelUpdateSystem> _walkLoop;  // only when the house made it
};

// The walkable house's object that starts a free ride with the displayed bike.
class StartGameTrigger : public Interactable, public IInteractableEntity {
 public:
  engine::Ref<Code::Customization::ModelLoader> _modelLoader;  // the displayed bike
  engine::Ref<HouseController> _houseController;
  engine::Ref<engine::AudioSource> _audioSource;  // authored; nothing plays it

  void Interact() override;
};

}  // namespace Game::Entities
