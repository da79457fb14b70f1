// The purchase prompt of an unowned house: the price with its currency icon, the garage
// places the house adds ("+ N"), and either the buy button (the balance covers the
// price) or the can't-buy button; cancel closes it. The level loop is paused while it
// shows. Buying takes the price from the save record, makes the house owned and the
// last entered one, adds its garage places, saves once, and swaps the purchase marker
// for the house's door.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/CurrencyValue.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Game::Entities {

class HousePurchaseTrigger;

class UIHousePurchasePrompt : public engine::Component {
 public:
  engine::Ref<HousePurchaseTrigger> _housePurchaseTrigger;  // the marker that opened it
  engine::Ref<engine::SceneObject> _canvas;
  engine::Ref<engine::Text> _houseGainValue;
  engine::Ref<engine::Text> _priceValue;
  engine::Ref<engine::Image> _priceIcon;
  std::string _hardCurrencySpriteName = "Icons/Diamond";
  std::string _softCurrencySpriteName = "Icons/Money";
  engine::Ref<engine::SceneObject> _buyButton;
  engine::Ref<engine::SceneObject> _cantBuyButton;
  engine::Ref<engine::SceneObject> _cancelButton;

  // Fills the prompt for the house at houseIndex and shows it; an index outside the
  // catalogue is logged and the prompt closes (the level goes on).
  void Show(int houseIndex);
  void Hide();
  // The buy button. Nothing (logged) when the balance no longer covers the price.
  void Purchase();
  void Cancel() { Hide(); }

  int HouseIndex() const { return _houseIndex; }
  const CurrencyValue& Price() const { return _price; }

 private:
  int _houseIndex = -1;
  engine::Ref<Services::CloudSavingService> _saving;
  CurrencyValue _price;
  int _maxBikeAddCount = 0;
};

}  // namespace Game::Entities
