/*
 * Fills one button from the catalogue entry with its bike's id and reports taps to the controller.
 * Initialize must run first: it sets the controller and works out the lock that SelectBike passes
 * on. The controller answers through UpdateSelected, which animates only when the state changes.
 */
#include "menus/dealership/BikeButton.h"

#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "menus/dealership/DealershipController.h"

namespace Code::Dealership {

using taConsole::ConsoleLog;

std::string BikeButton::PriceText(int value) {
  if (value <= 0) return "grátis";
  return engine::ToString(value, "N0", engine::Culture::Invariant());
}

void BikeButton::Initialize(const std::vector<Game::Scriptables::BikeData>& bikeInfos,
                            DealershipController* controller) {
  _controller.Reset(controller);
  if (_frame) _frame->SetColor(_deselectedColor);
  _bikeData.reset();
  for (const auto& info : bikeInfos)
    if (info.BikeId == _bikeId) {
      // A copy, so the button doesn't depend on the life of the caller's list.
      _bikeData = info;
      break;
    }
  if (!_bikeData) {
    ConsoleLog::Log("[Dealership] The button of " + _bikeId + " has no catalogue entry", ConsoleLog::LogType::Warning);
    return;
  }
  // Without run state the player counts as level 1.
  int level = 1;
  if (auto* data = taJect::Container::Find<Code::GlobalControllers::GameData>()) level = data->PlayerData.CurrentLevel;
  // With an unlock level of 5, level 4 is locked and level 5 is open; a bike not locked by default
  // ignores the level.
  _locked = _bikeData->LockedByDefault && level < _bikeData->UnlockLevel;
  if (_lockedFrame) _lockedFrame->SetActive(_locked);
  if (_bikePicture) _bikePicture->SetSprite(_bikeData->Icon);
  if (_priceIcon)
    _priceIcon->SetSprite(_bikeData->Price.CurrencyType == Currency::Hard ? _hardCurrencyIcon : _softCurrencyIcon);
  if (_priceValue) _priceValue->SetText(PriceText(_bikeData->Price.Value));
}

void BikeButton::SelectBike() {
  if (_controller) _controller->SelectBike(_bikeId, _locked);
}

void BikeButton::UpdateSelected(bool selected) {
  if (selected == _selected) return;
  _selected = selected;
  if (selected) engine::Tweens::PunchScale(GetTransform(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1);
  if (!_frame) return;
  // An earlier colour tween would fight the new one over the frame.
  engine::Tweens::Kill(*_frame, true);
  engine::Tweens::ColorTo(*_frame, selected ? engine::Color::White() : _deselectedColor, 0.3f);
}

}  // namespace Code::Dealership
