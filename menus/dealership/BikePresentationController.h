// The short show of a bike just bought, on the bike's dealership model: after 150 ms
// the engine starts, the lights and the smoke come on, and the dealership camera runs
// the model's shots in order. A touch of the screen during the show drops the shots
// still to come (the running one plays to its end). At the end the start-up sound
// stops and onEnded runs; lights and smoke stay on.
#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "menus/dealership/Shot.h"

namespace Code::Dealership {

class BikePresentationController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> _startup;
  engine::Ref<engine::AudioSource> _fxs;
  std::vector<engine::Ref<engine::SceneObject>> _lights;
  engine::Ref<engine::SceneObject> _smoke;
  std::vector<Shot> _shots;
  // The mirrored copy on the showroom floor: its lights and smoke come on with these.
  engine::Ref<BikePresentationController> _mirror;

  void StartPresentation(std::function<void()> onPresentationEnded);
  bool OnPresentation() const { return _onPresentation; }
  bool Running() const { return _running; }
  int ShotsPlayed() const { return _shotsPlayed; }

  void Awake() override;
  void Update() override;

 private:
  engine::Routine Present(std::function<void()> onEnded);
  void SwitchOn();

  bool _onPresentation = false;
  bool _skip = false;
  bool _running = false;
  int _shotsPlayed = 0;
};

}  // namespace Code::Dealership
