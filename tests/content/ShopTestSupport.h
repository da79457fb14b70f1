// The hub's garage and the dealership as a player meets them: the game started from the
// boot scene as a guest (the invitation dismissed), the save record at hand, and the
// ways between the hub, the dealership and the city.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/boot/CloudSavingService.h"
#include "framework/state/LocalData.h"
#include "tests/content/HubDriverSupport.h"
#include "tests/support/GameDriver.h"

namespace Code::Garage {
class BikeLoader;
}
namespace Code::Dealership {
class DealershipController;
}

namespace shop_test {

class ShopTest : public hub_driver::HubDriverTest {
 protected:
  // Until the hub's top bar shows, then the guest's invitation put aside.
  bool AtHub();
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) { return Until(done, maxFrames); }
  // The hub's dealership button, then frames until the dealership shows.
  bool OpenDealership();
  // The dealership's back button, then frames until the hub shows.
  bool BackToHub();

  Game::Services::CloudSavingService* Save() const { return Game::Services::SaveService(); }
  Code::MainMenu::LocalData& Record() const { return Save()->Data; }
  // The owned bikes' ids, in save order.
  std::vector<std::string> Owned() const;
  // The bike codes standing in the garage row, spot by spot.
  std::vector<std::string> Row() const;
  // Taps the bike's button in bike selection; false when it has none.
  bool TapOwnedBike(const std::string& bikeId);
  // Shown bike buttons in bike selection.
  int SelectionButtons() const;
  Code::Dealership::DealershipController* Dealership() const;

 public:
  static Code::MainMenu::SavedBike Bike(const std::string& id);  // a stock bike of that id
};

}  // namespace shop_test
