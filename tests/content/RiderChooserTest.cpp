// The rider chooser scene as a player meets it: the riders and their prices, previews,
// buying with money or diamonds, selecting, the store for new riders, the helmets
// panel (buy, equip, hidden helmets), the preview's spin, and the way back to the hub.
#include <gtest/gtest.h>

#include "bike/rider/Helmets.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "menus/choosers/CharacterChooserPanel.h"
#include "menus/choosers/EquipmentPanel.h"
#include "menus/store/InAppController.h"
#include "tests/content/BootTestSupport.h"

namespace {

using boot_test::BootTest;
using boot_test::FindPath;
using engine::SettingsStore;
using Game::Menus::CharacterChooserPanel;
using Game::Menus::EquipmentPanel;

// Gives the save service's live record by reference, so the tests set up the player and read back
// the outcome through the same data the game uses. The service must exist, so call it after
// Launch.
Code::MainMenu::LocalData& Record() { return Game::Services::SaveService()->Data; }

// Widgets are found by their path in the scene and worked through Tap; the record and the settings
// then show what a tap did. Renaming a widget in the scene breaks the paths here.
class RiderChooserTest : public BootTest {
 protected:
  // The game up to the hub, the record changed by prepare, then the chooser from the hub's button.
  void OpenChooser(const std::function<void(Code::MainMenu::LocalData&)>& prepare = {}) {
    Launch();
    ASSERT_TRUE(ReachHub());
    Menu()->CloseLoginPopup();
    // Runs between the hub and the chooser: the record is loaded by then, and the chooser opens on
    // the changed one.
    if (prepare) prepare(Record());
    ASSERT_TRUE(Tap("Main Panel/Rider"));
    ASSERT_TRUE(RunUntil([this] { return Chooser() != nullptr; }, 120));
    Frames(2);
  }
  CharacterChooserPanel* Chooser() const { return engine::FindObjectOfType<CharacterChooserPanel>(); }
  EquipmentPanel* Helmets() const { return engine::FindObjectOfType<EquipmentPanel>(true); }
  static std::string RiderRow(const std::string& id) { return "Chooser Canvas/Main Panel/Riders/Rider " + id; }
  static std::string HelmetRow(int id) {
    return "Chooser Canvas/Equipment Panel/Helmets/Helmet " + std::to_string(id);
  }
  // A missing widget and a hidden one both give false; where the difference matters, as for helmet
  // 7, the tests ask FindPath instead.
  static bool Shown(const std::string& path) {
    auto* o = FindPath(path);
    return o && o->ActiveInHierarchy();
  }
  static std::string TextAt(const std::string& path) {
    auto* o = FindPath(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    // "?" marks a missing widget or one without text, which keeps it apart from the empty price
    // expected on an owned rider.
    return t ? t->GetText() : "?";
  }
  // The names of what the preview's helmet mount holds.
  static std::vector<std::string> PreviewHelmet() {
    // No preview, no mount and a bare head all give an empty list.
    std::vector<std::string> out;
    auto* spawner = engine::FindObjectOfType<Game::Menus::RiderSpawner>(true);
    if (!spawner || !spawner->Spawned) return out;
    auto* pivot = spawner->Spawned->GetComponentInChildren<Game::Entities::HelmetPivot>(true);
    if (!pivot) return out;
    // Children already destroyed are left out, so a helmet on its way out is not listed beside the
    // one replacing it.
    for (auto& c : pivot->GetSceneObject().Children())
      if (c->IsAlive()) out.push_back(c->Name());
    return out;
  }
  static std::string PreviewRider() {
    auto* spawner = engine::FindObjectOfType<Game::Menus::RiderSpawner>(true);
    return spawner && spawner->Spawned ? spawner->Spawned->Name() : "";
  }
  static void TapEscape() {
    // Press and release each get a frame of their own. Without the frame between them the key
    // would be up again before the game looked, and the last frame makes a second call count as a
    // new press.
    engine::InputSystem::Virtual().PressKey("escape");
    engine::Application::Get().RunFrames(1);
    engine::InputSystem::Virtual().ReleaseKey("escape");
    engine::Application::Get().RunFrames(1);
  }
};

TEST_F(RiderChooserTest, ANewPlayerOwnsTwoRidersAndSeesPricesOnTheOthers) {
  OpenChooser();
  EXPECT_TRUE(LogContains("[Character Chooser] Loading Characters..."));
  EXPECT_TRUE(LogContains("[Character Chooser] Selected is ch02m"));
  EXPECT_TRUE(LogContains("Player owns 2 characters."));
  EXPECT_EQ(PreviewRider(), "Rider ch02m");
  EXPECT_EQ(TextAt("Chooser Canvas/Rider Name"), "Duda");
  struct Row {
    const char* id;
    bool owned;
    const char* price;
  };
  // An owned rider has a checkmark and an empty price; the others have a price and its icon. The
  // number alone does not tell the currency: 25 is in diamonds, which the icon check below
  // settles.
  for (const Row& r : {Row{"ch02m", true, ""}, Row{"ch01f", true, ""}, Row{"ch00", false, "1500"},
                       Row{"ch03f", false, "6000"}, Row{"ch04m", false, "25"}}) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(Shown(RiderRow(r.id) + "/Checkmark"), r.owned);
    EXPECT_EQ(Shown(RiderRow(r.id) + "/Price Icon"), !r.owned);
    EXPECT_EQ(TextAt(RiderRow(r.id) + "/Price"), r.price);
  }
  EXPECT_EQ(FindPath(RiderRow("ch04m") + "/Price Icon")->GetComponent<engine::Image>()->Sprite(), "Currency/Diamond");
  EXPECT_TRUE(Shown(RiderRow("ch02m") + "/Selected"));
  EXPECT_FALSE(Shown(RiderRow("ch00") + "/Selected"));
  // No rider has been tapped yet, so none of the action buttons is up, even though one rider is
  // already selected.
  for (const char* action : {"Buy", "Select", "No Cash", "Equip"})
    EXPECT_FALSE(Shown(std::string("Chooser Canvas/Main Panel/") + action)) << action;
}

TEST_F(RiderChooserTest, BuyingARiderPaysItSavesItStoresItAndReturnsToTheHub) {
  OpenChooser([](auto& d) { d.SoftCurrency = 2000; });
  ASSERT_TRUE(Tap(RiderRow("ch00")));
  EXPECT_EQ(PreviewRider(), "Rider ch00");
  EXPECT_EQ(TextAt("Chooser Canvas/Rider Name"), "Rafa");
  EXPECT_TRUE(Shown(RiderRow("ch00") + "/Selected"));
  EXPECT_FALSE(Shown(RiderRow("ch02m") + "/Selected"));
  EXPECT_TRUE(Shown("Chooser Canvas/Main Panel/Equip"));
  ASSERT_TRUE(Shown("Chooser Canvas/Main Panel/Buy"));
  // Read just before the purchase, so the check is on the 1500 added and does not depend on the
  // counter starting at zero.
  const uint64_t spentBefore = Record().SoftCurrencySpent;
  ASSERT_TRUE(Tap("Chooser Canvas/Main Panel/Buy"));
  EXPECT_EQ(Record().SoftCurrency, 500);
  EXPECT_EQ(Record().SoftCurrencySpent, spentBefore + 1500);
  EXPECT_EQ(Record().OwnedCharacters->back(), "ch00");
  // Buying also selects: the new rider becomes the ridden one without a tap on Select, and the hub
  // comes back by itself.
  EXPECT_EQ(SettingsStore::GetString("riderId"), "ch00");
  // The save on the device holds it too.
  EXPECT_NE(SettingsStore::GetString("LocalSave").find("\"ch00\""), std::string::npos);
  ASSERT_TRUE(ReachHub(60));
}

TEST_F(RiderChooserTest, ARiderTooDearShowsNoCashAndAnOwnedOneIsSelected) {
  // One diamond short of the price of 25, the closest case that must be refused.
  OpenChooser([](auto& d) { d.HardCurrency = 24; });
  ASSERT_TRUE(Tap(RiderRow("ch04m")));
  EXPECT_TRUE(Shown("Chooser Canvas/Main Panel/No Cash"));
  EXPECT_FALSE(Shown("Chooser Canvas/Main Panel/Buy"));
  EXPECT_EQ(Record().HardCurrency, 24);
  ASSERT_TRUE(Tap(RiderRow("ch01f")));  // owned: a new rider that is owned previews like any other
  EXPECT_EQ(PreviewRider(), "Rider ch01f");
  ASSERT_TRUE(Shown("Chooser Canvas/Main Panel/Select"));
  ASSERT_TRUE(Tap("Chooser Canvas/Main Panel/Select"));
  EXPECT_EQ(SettingsStore::GetString("riderId"), "ch01f");
  ASSERT_TRUE(ReachHub(60));
}

TEST_F(RiderChooserTest, ANewRiderNotOwnedSendsThePlayerToTheStoreTab) {
  // A new player owns ch01f, so the list is cut down to ch02m to make it a rider still to be
  // bought.
  OpenChooser([](auto& d) { d.OwnedCharacters = std::vector<std::string>{"ch02m"}; });
  EXPECT_TRUE(Shown(RiderRow("ch01f") + "/Price Icon"));
  ASSERT_TRUE(Tap(RiderRow("ch01f")));
  // The default of -1 tells a setting that was not written from a real tab number. The tab is
  // passed to the store through this setting, and CurrentTab below shows that it arrived.
  EXPECT_EQ(SettingsStore::GetInt("iapStoreTab", -1), 1);
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("Store") != nullptr; }, 10))
      << "the store sells it";
  Frames(2);
  auto* store = engine::FindObjectOfType<Code::InAppPurchase::InAppController>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->CurrentTab(), 1);
}

TEST_F(RiderChooserTest, AnUnknownStoredRiderShowsTheDefaultOne) {
  Launch();
  ASSERT_TRUE(ReachHub());
  // Written before the chooser opens, because the preview it starts with comes from this setting.
  // No rider has this id, and the preview falls back to ch02m.
  SettingsStore::SetString("riderId", "zz99");
  Menu()->CloseLoginPopup();
  ASSERT_TRUE(Tap("Main Panel/Rider"));
  ASSERT_TRUE(RunUntil([this] { return Chooser() != nullptr; }, 120));
  Frames(2);
  EXPECT_EQ(PreviewRider(), "Rider ch02m");
}

TEST_F(RiderChooserTest, BuyingAHelmetEquipsItOnTheRiddenRiderAndAHiddenHelmetShowsOnceOwned) {
  OpenChooser([](auto& d) {
    d.SoftCurrency = 1000;
    d.HardCurrency = 10;
    // An empty list, so that the purchase below has to make the rider's entry instead of changing
    // one.
    d.Riders = std::vector<Code::MainMenu::SavedRider>{};
  });
  ASSERT_TRUE(Tap(RiderRow("ch00")));  // previewing another rider than the one ridden
  ASSERT_TRUE(Tap("Chooser Canvas/Main Panel/Equip"));
  Frames(1);
  EXPECT_FALSE(Shown("Chooser Canvas/Main Panel"));
  ASSERT_TRUE(Shown("Chooser Canvas/Equipment Panel"));
  EXPECT_NE(FindPath(HelmetRow(6)), nullptr);
  EXPECT_EQ(FindPath(HelmetRow(7)), nullptr) << "listed only once owned";
  EXPECT_EQ(TextAt(HelmetRow(1) + "/Price"), "400");
  // Too dear in diamonds.
  ASSERT_TRUE(Tap(HelmetRow(5)));
  EXPECT_TRUE(Shown("Chooser Canvas/Equipment Panel/No Cash Helmet"));
  // The preview takes a few frames to show a changed helmet, so its mount is read after them.
  Frames(3);
  EXPECT_EQ(PreviewHelmet(), std::vector<std::string>{"Helmets/Racing"}) << "tried on all the same";
  // Bought with money: paid, owned, equipped on the ridden rider (no entry yet: one is made).
  ASSERT_TRUE(Tap(HelmetRow(1)));
  ASSERT_TRUE(Shown("Chooser Canvas/Equipment Panel/Buy Helmet"));
  ASSERT_TRUE(Tap("Chooser Canvas/Equipment Panel/Buy Helmet"));
  // 1000 less the price of 400.
  EXPECT_EQ(Record().SoftCurrency, 600);
  ASSERT_TRUE(Record().OwnedEquipment);
  EXPECT_EQ(Record().OwnedEquipment->back(), 1);
  ASSERT_EQ(Record().Riders->size(), 1u);
  // The helmet goes to ch02m, the rider in use, although ch00 is the one in the preview: tapping a
  // rider's row previews it without making it the ridden one.
  EXPECT_EQ(*(*Record().Riders)[0].RiderId, "ch02m");
  EXPECT_EQ((*Record().Riders)[0].Helmet, 1);
  EXPECT_TRUE(Shown(HelmetRow(1) + "/Checkmark"));
  EXPECT_TRUE(Shown("Chooser Canvas/Equipment Panel"));
  Frames(3);
  EXPECT_EQ(PreviewHelmet(), std::vector<std::string>{"Helmets/Open Face"});
  EXPECT_TRUE(FindPath("Rider Preview")->ActiveSelf()) << "the preview is back after its restart";
  // Owning the kit helmet lists it.
  Record().OwnedEquipment->push_back(7);
  // The record was changed behind the panel's back; showing the panel again builds the list anew,
  // now with helmet 7 in it.
  Helmets()->Show();
  EXPECT_NE(FindPath(HelmetRow(7)), nullptr);
  // Escape closes the helmets, then leaves for the hub.
  TapEscape();
  EXPECT_FALSE(Shown("Chooser Canvas/Equipment Panel"));
  EXPECT_TRUE(Shown("Chooser Canvas/Main Panel"));
  TapEscape();
  ASSERT_TRUE(ReachHub(60));
}

TEST_F(RiderChooserTest, EquippingAnOwnedHelmetChangesTheRidersEntry) {
  OpenChooser([](auto& d) {
    d.OwnedEquipment = std::vector<int32_t>{3};
    // The saved entry wears helmet 1 although the owned list holds just 3, and the preview shows
    // the saved one.
    d.Riders = std::vector<Code::MainMenu::SavedRider>{{std::string("ch02m"), 1}};
  });
  EXPECT_EQ(PreviewHelmet(), std::vector<std::string>{"Helmets/Open Face"}) << "the saved helmet";
  // The action buttons stay hidden until a rider is tapped, so even the current rider needs the
  // tap before Equip can be reached.
  ASSERT_TRUE(Tap(RiderRow("ch02m")));
  ASSERT_TRUE(Tap("Chooser Canvas/Main Panel/Equip"));
  ASSERT_TRUE(Tap(HelmetRow(3)));
  ASSERT_TRUE(Shown("Chooser Canvas/Equipment Panel/Equip Helmet"));
  ASSERT_TRUE(Tap("Chooser Canvas/Equipment Panel/Equip Helmet"));
  // Still one entry: equipping changes the rider's own and does not add a second.
  ASSERT_EQ(Record().Riders->size(), 1u);
  EXPECT_EQ((*Record().Riders)[0].Helmet, 3);
  // A helmet not owned cannot be equipped by calling past the buttons.
  ASSERT_TRUE(Tap(HelmetRow(4)));
  // Calls the method directly, as the panel offers no button for this; the entry must keep helmet
  // 3.
  Helmets()->Select();
  EXPECT_EQ((*Record().Riders)[0].Helmet, 3);
}

TEST_F(RiderChooserTest, TheDragSpinsThePreviewAndLettingGoStopsIt) {
  OpenChooser();
  ASSERT_TRUE(Tap(RiderRow("ch02m")));
  ASSERT_TRUE(Tap("Chooser Canvas/Main Panel/Equip"));
  Frames(1);
  auto* panel = Helmets();
  auto* area = panel->_joystickAimArea.Get();
  auto& preview = FindPath("Rider Preview")->GetTransform();
  const float yaw0 = preview.EulerAngles().y;
  area->Press({0, 0});
  area->Move({200, 0}, {200, 0});
  // The move sets the aim at once, while the preview turns in the next frame; hence the frame
  // before the yaw is compared.
  EXPECT_FLOAT_EQ(panel->_horizontalAim, 3.f);
  Frames(1);
  EXPECT_NE(preview.EulerAngles().y, yaw0);
  // Held still: slows to a stop within 0.3 s.
  Frames(19);
  EXPECT_FLOAT_EQ(panel->_horizontalAim, 0.f);
  const float yaw1 = preview.EulerAngles().y;
  // An aim of zero must also mean a preview at rest, so the yaw is compared again over three more
  // frames.
  Frames(3);
  EXPECT_FLOAT_EQ(preview.EulerAngles().y, yaw1);
  // Letting go stops it at once.
  area->Move({-200, 0}, {-400, 0});
  // A step of -400, twice the first one, gives -3 and not -6: the longer step turns the other way
  // but no faster.
  EXPECT_FLOAT_EQ(panel->_horizontalAim, -3.f);
  area->Release();
  EXPECT_FLOAT_EQ(panel->_horizontalAim, 0.f);
}

}  // namespace
