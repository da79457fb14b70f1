// One bike of the dealership's row: picture, price with its currency icon ("grátis"
// for a free bike, "12,000" for twelve thousand) and the locked frame while the player's
// level is below the bike's unlock level. A tap shows the bike; the selected button's
// frame turns white with a little punch.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/state/BikeData.h"

namespace Code::Dealership {

class DealershipController;

class BikeButton : public engine::Component {
 public:
  std::string _bikeId;  // the bike the button stands for
  engine::Ref<engine::Image> _bikePicture;
  engine::Ref<engine::Image> _frame;
  int _rarity = 0;
  engine::Color _deselectedColor{0.3f, 0.33f, 0.4f, 1};
  engine::Ref<engine::Image> _priceIcon;
  engine::Ref<engine::Text> _priceValue;
  std::string _hardCurrencyIcon = "Icons/Diamond";
  std::string _softCurrencyIcon = "Icons/Money";
  engine::Ref<engine::SceneObject> _lockedFrame;

  const std::string& BikeId() const { return _bikeId; }
  bool Locked() const { return _locked; }
  bool Selected() const { return _selected; }
  const Game::Scriptables::BikeData* Data() const { return _bikeData ? &*_bikeData : nullptr; }

  void Initialize(const std::vector<Game::Scriptables::BikeData>& bikeInfos, DealershipController* controller);
  void SelectBike();  // the button's tap
  void UpdateSelected(bool selected);

  // "grátis" at 0 or less, else the value with a comma every three digits.
  static std::string PriceText(int value);

 private:
  bool _selected = false;
  bool _locked = false;
  std::optional<Game::Scriptables::BikeData> _bikeData;
  engine::Ref<DealershipController> _controller;
};

}  // namespace Code::Dealership
