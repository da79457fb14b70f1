// The parts a chooser's item button shows, shared by the rider and helmet buttons: the
// item's picture, its price tags (a currency icon and the value) or the owned
// checkmark, and the selected / unselected marks.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/CurrencyValue.h"

namespace Game::Menus {

class ShopItemButton : public engine::Cloneable<ShopItemButton> {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::SceneObject> _checkmark, _unselected, _selected;
  std::vector<engine::Ref<engine::Image>> _priceIcons;
  std::vector<engine::Ref<engine::Text>> _priceValues;
  std::string _hardCurrencyIcon = "Currency/Diamond";
  std::string _softCurrencyIcon = "Currency/Money";

  // Owned: the checkmark, no price. Otherwise the price's currency icon and value.
  void ShowPrice(const CurrencyValue& price, bool owned);
  void ShowSelected(bool selected);
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game::Menus
