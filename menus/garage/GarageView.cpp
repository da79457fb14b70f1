/*
 * Registers itself in the container on waking, so the main menu reaches it through IBikeSelection.
 */
#include "menus/garage/GarageView.h"

#include "framework/injection/Container.h"
#include "menus/garage/BikeSelectPanel.h"

namespace Code::Garage {

void GarageView::Awake() { taJect::Container::Bind<Game::Menus::IBikeSelection>().To(this, *this); }

void GarageView::ShowSelection(bool selecting) {
  if (_bikeLoader) _bikeLoader->SetActive(!selecting);
  if (_bikeSelectSpawner) _bikeSelectSpawner->SetActive(selecting);
}

// False means nothing was closed, which lets MainMenuController::Back leave the bike selection
// instead.
bool GarageView::CloseOpenPopup() {
  auto* panel = _bikeSelectPanel.Get();
  if (!panel || !panel->SellPanelShown()) return false;
  panel->CloseSellPanel(false);
  return true;
}

}  // namespace Code::Garage
