// Small pieces of the houses: the floating sign over a door (bobs 0.25 m up and down
// over 1 s each way and turns once every 6 s, for ever) and the garage counter "used /
// places": the sum of the owned bikes' inventory weights over MaxBikes. A bike whose
// id is not in the catalogue weighs nothing.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace Code::MainMenu {
struct LocalData;
}
namespace Game::Scriptables {
struct BikeDataCatalogue;
}

namespace Game::Entities {

class TriggerSign : public engine::Component {
 public:
  static constexpr float kBob = 0.25f;
  static constexpr float kBobSeconds = 1;
  static constexpr float kTurnSeconds = 6;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween _bob, _turn;
};

class UIBikeCountPresenter : public engine::Component {
 public:
  engine::Ref<engine::Text> _bikeCountText;

  // Garage places the owned bikes take.
  static int UsedSlots(const Code::MainMenu::LocalData& data, const Scriptables::BikeDataCatalogue* catalogue);

  void OnEnable() override;
};

}  // namespace Game::Entities
