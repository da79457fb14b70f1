/*
 * Fills in an item button: ShowPrice switches between the price and the owned checkmark,
 * ShowSelected between the two selection marks. Parts left unset are skipped.
 */
#include "menus/choosers/ShopItemButton.h"

#include "menus/choosers/Purchase.h"

namespace Game::Menus {

void ShopItemButton::ShowPrice(const CurrencyValue& price, bool owned) {
  for (auto& icon : _priceIcons)
    if (icon) {
      icon->GetSceneObject().SetActive(!owned);
      if (!owned) icon->SetSprite(price.CurrencyType == Currency::Hard ? _hardCurrencyIcon : _softCurrencyIcon);
    }
  // The price texts are blanked for an owned item but stay active, whereas the icons above are
  // switched off.
  for (auto& value : _priceValues)
    if (value) value->SetText(owned ? "" : PriceText(price));
  if (_checkmark) _checkmark->SetActive(owned);
}

void ShopItemButton::ShowSelected(bool selected) {
  if (_selected) _selected->SetActive(selected);
  if (_unselected) _unselected->SetActive(!selected);
}

void ShopItemButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_icon);
  map.Remap(_button);
  map.Remap(_checkmark);
  map.Remap(_unselected);
  map.Remap(_selected);
  for (auto& i : _priceIcons) map.Remap(i);
  for (auto& v : _priceValues) map.Remap(v);
}

}  // namespace Game::Menus
