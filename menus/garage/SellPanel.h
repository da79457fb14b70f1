// The sell confirmation of bike selection: the bike's name and what it pays. Selling
// credits the sell price (money is also announced through the wallet; diamonds are
// not), removes the first owned bike with that id and saves at once. A sale that would
// leave no bike, or of a bike that cannot be sold or is not owned, is refused (logged).
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "framework/state/BikeData.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Code::Garage {

class BikeSelectPanel;

class SellPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> _bikeName;
  engine::Ref<engine::Text> _bikePrice;

  void Show(const Game::Scriptables::BikeData& selectedBikeData, BikeSelectPanel* bikeSelectPanel);
  void Hide();
  // The confirm button. False when the sale was refused (the panel then closes unsold).
  bool Sell();

 private:
  std::optional<Game::Scriptables::BikeData> _bikeData;
  Game::Services::CloudSavingService* _save = nullptr;
  engine::Ref<BikeSelectPanel> _bikeSelectPanel;
};

}  // namespace Code::Garage
