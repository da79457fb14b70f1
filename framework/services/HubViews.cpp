/*
 * Fills hub labels from the live save record, the bike catalogue and the sign-in state. The
 * currency view subscribes in Awake and is then refreshed through ServicesController, while the
 * bike count is worked out again only in OnEnable and the e-mail only in Start. Unset text
 * references are skipped.
 */
#include "framework/services/HubViews.h"

#include "engine/core/Format.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/state/BikeData.h"

namespace Code::Services {

using taConsole::ConsoleLog;
using taJect::Container;

void UIFillPlayerCurrency::Awake() {
  ServicesController* controller = nullptr;
  if (Container::TryResolvePermanent(controller)) controller->Subscribe(this);
}

void UIFillPlayerCurrency::OnReloadServices() {
  Game::Services::CloudSavingService* saves = nullptr;
  if (!Container::TryResolvePermanent(saves)) return;
  if (_cashAmount) _cashAmount->SetText(std::to_string(saves->Data.SoftCurrency));
  if (_diamondAmount) _diamondAmount->SetText(std::to_string(saves->Data.HardCurrency));
}

void UITopBar::OnEnable() {
  Game::Services::CloudSavingService* saves = nullptr;
  Game::Scriptables::BikeDataCatalogue* bikes = nullptr;
  if (!Container::TryResolvePermanent(saves) || !Container::TryResolvePermanent(bikes)) return;
  int used = 0;
  // A record without a bike list counts as 0 places taken.
  if (saves->Data.OwnedBikes)
    for (const auto& owned : *saves->Data.OwnedBikes) {
      const Game::Scriptables::BikeData* bike = bikes->Find(owned.BikeId.value_or(""));
      if (!bike) {
        ConsoleLog::Log("[Top Bar] Bike '" + owned.BikeId.value_or("") + "' is not in the bike catalogue",
                        ConsoleLog::LogType::Warning);
        ++used;
        continue;
      }
      // The clamp keeps a negative weight from freeing places: weights 2 and -1 plus one unknown
      // bike give 2 + 0 + 1 = 3.
      used += std::max(0, bike->PlayerInventoryWeight);
    }
  if (_bikeCount) _bikeCount->SetText(engine::Format("{0}/{1}", used, saves->Data.MaxBikes));
}

void GetLoggedInEmailService::Start() {
  if (!_text) return;
  using Game::Services::GameServicesController;
  // Guest mode is tested first, so it wins even when User is set.
  if (GameServicesController::IsGuestMode)
    _text->SetText(kGuestText);
  else if (GameServicesController::User)
    _text->SetText(GameServicesController::User->Email);
  else
    _text->SetText(kNoAccountText);
}

}  // namespace Code::Services
