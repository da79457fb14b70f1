/*
 * Takes a test between the hub and the dealership through the on-screen buttons, then reads the
 * outcome from the save record and from the objects in the scene. Each move answers false when a
 * button or screen does not come up, so a test should assert on it before reading on. The lookups
 * give an empty or zero answer when their panel or loader is missing.
 */
#include "tests/content/ShopTestSupport.h"

#include "bike/customization/CustomizableObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "menus/dealership/DealershipController.h"
#include "menus/garage/BikeLoader.h"
#include "menus/garage/BikeSelectPanel.h"

namespace shop_test {

using testing_support::Press;
using testing_support::Shown;

bool ShopTest::AtHub() {
  if (!HubDriverTest::AtHub()) return false;
  // The popup is put aside if it is up; a hub that shows without it passes too.
  if (Shown("Menu Canvas/Login Popup")) Press("Menu Canvas/Login Popup/Box/Later");
  Frames(1);
  return Shown("Menu Canvas/Main Panel");
}

bool ShopTest::OpenDealership() {
  if (!Press("Menu Canvas/Main Panel/Dealership")) return false;
  // Gives up after 600 frames, the default of RunUntil.
  if (!RunUntil([] { return Shown("Dealership Canvas/Top Bar/Money"); })) return false;
  Frames(2);
  return true;
}

bool ShopTest::BackToHub() {
  if (!Press("Dealership Canvas/Top Bar/Back")) return false;
  Frames(1);
  return AtHub();
}

std::vector<std::string> ShopTest::Owned() const {
  std::vector<std::string> ids;
  // A record with no list gives no ids, while a bike without an id still takes its place, so
  // positions match the save.
  if (Record().OwnedBikes)
    for (const auto& b : *Record().OwnedBikes) ids.push_back(b.BikeId.value_or(""));
  return ids;
}

std::vector<std::string> ShopTest::Row() const {
  std::vector<std::string> codes;
  auto* loader = engine::FindObjectOfType<Code::Garage::BikeLoader>(true);
  if (!loader) return codes;
  // A model without a CustomizableObject is skipped, so the row can be shorter than Spawned().
  for (auto* model : loader->Spawned())
    if (auto* dressed = model->GetComponent<Code::Customization::CustomizableObject>())
      codes.push_back(dressed->NameCode);
  return codes;
}

bool ShopTest::TapOwnedBike(const std::string& bikeId) {
  auto* list = testing_support::Find("Menu Canvas/Bike Select Panel/Bikes/Content");
  if (!list) return false;
  for (auto& row : list->Children()) {
    auto* button = row->GetComponent<Code::Garage::BikeSelectButton>();
    auto* tap = row->GetComponent<engine::Button>();
    // Hidden rows are passed over, as a player could not tap them.
    if (row->ActiveSelf() && button && tap && button->BikeId() == bikeId) {
      engine::EventSystem::Current().Click(*tap);
      return true;
    }
  }
  return false;
}

int ShopTest::SelectionButtons() const {
  auto* list = testing_support::Find("Menu Canvas/Bike Select Panel/Bikes/Content");
  int n = 0;
  if (list)
    for (auto& row : list->Children()) n += row->ActiveSelf() ? 1 : 0;
  return n;
}

Code::Dealership::DealershipController* ShopTest::Dealership() const {
  return engine::FindObjectOfType<Code::Dealership::DealershipController>(true);
}

Code::MainMenu::SavedBike ShopTest::Bike(const std::string& id) {
  Code::MainMenu::SavedBike b;
  b.BikeId = id;
  b.SerializedData = "";
  return b;
}

}  // namespace shop_test
