// The diamond store as a player meets it: the tab it opens on and the item it
// selects, buying with diamonds (the exact balance works, one short is refused),
// what each kind of item grants and how it tells it is owned, the platform purchase
// that needs a confirmation and never grants on a failure, and a purchase from the
// hub that is still there after a restart.
#include <gtest/gtest.h>

#include <cctype>

#include "content/CityLevel.h"
#include "content/Content.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/online/PlatformStore.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"
#include "framework/state/GameData.h"
#include "menus/store/IAPObject.h"
#include "menus/store/InAppController.h"
#include "tests/content/HubDriverSupport.h"
#include "tests/support/GameDriver.h"

namespace {

using namespace Code::InAppPurchase;
using engine::SettingsStore;
using testing_support::Press;
using testing_support::ReadText;
using testing_support::Shown;

// Goes through the save service on each call; after RestartFromSave the tests call it again
// instead of reusing a reference taken before.
Code::MainMenu::LocalData& Record() { return Game::Services::SaveService()->Data; }

// A record with no bike list owns nothing. value_or hands back a copy, which the range-for keeps
// alive for the whole loop.
bool OwnsBike(const std::string& id) {
  for (const auto& b : Record().OwnedBikes.value_or(std::vector<Code::MainMenu::SavedBike>{}))
    if (b.BikeId == id) return true;
  return false;
}

// Tells one copy of a bike from two, which OwnsBike cannot. Each match adds 1, and a bike without
// an id never matches.
int CountBike(const std::string& id) {
  int n = 0;
  for (const auto& b : Record().OwnedBikes.value_or(std::vector<Code::MainMenu::SavedBike>{})) n += b.BikeId == id;
  return n;
}

// T is deduced from both arguments, so the value must have exactly the list's element type: a list
// of strings needs std::string("cop01m"), not a bare literal. A missing list counts as 0.
template <class T>
int Count(const std::optional<std::vector<T>>& list, const T& v) {
  return list ? static_cast<int>(std::count(list->begin(), list->end(), v)) : 0;
}

// The store scene on its own, with the device's save holders.
class StoreSceneTest : public testing_support::GameTest {
 protected:
  void InstallServices() override {
    Code::GlobalControllers::GameInstaller::Install(content::InstallHooks());
    content::EnsureRunServices();
  }
  void TearDown() override {
    // The platform is set through a static call, so one put in by a test is taken out here and
    // does not carry over into the next.
    engine::online::PlatformStore::Use(nullptr);
    GameTest::TearDown();
  }
  // The preparation runs while the game starts, before the store picks its tab and item, so what
  // it writes decides how the store opens. A test may call Open several times; the stored-tab
  // cases count on a bike owned in one start being gone in the next.
  void Open(const std::function<void()>& prepare = {}) {
    StartGame("Store", [prepare] {
      if (prepare) prepare();
    });
    Frames(2);
  }
  InAppController* Store() const { return engine::FindObjectOfType<InAppController>(); }
  // Gives an empty id when there is no store, no selection or no item data, so a test that expects
  // an id fails on the comparison instead of on a null pointer.
  std::string SelectedId() const {
    auto* s = Store() ? Store()->Selected() : nullptr;
    return s && s->AssetInfo() ? s->AssetInfo()->Id : "";
  }
  static Code::GlobalControllers::GameData& RunState() {
    return *taJect::Container::ResolvePermanent<Code::GlobalControllers::GameData>();
  }
};

TEST_F(StoreSceneTest, WithNoStoredTabTheSeasonalTabOpensOnItsFirstItemNotOwned) {
  // With houses 0 and 2 owned, houseCobertura counts as owned, which makes the opening selection
  // pass over the tab's first item.
  Open([] { Record().OwnedHouses = std::vector<int>{0, 2}; });
  EXPECT_EQ(Store()->CurrentTab(), 3);
  EXPECT_EQ(SelectedId(), "stickerSkull") << "the house is owned: the first sticker is selected";
  EXPECT_EQ(ReadText("Store Canvas/Item Info/Title"), "Adesivo Caveira");
  EXPECT_TRUE(Shown("Store Canvas/Items/Item houseCobertura/Owned"));
  EXPECT_FALSE(Shown("Store Canvas/Items/Item houseCobertura/Price"));
  EXPECT_FALSE(Shown("Store Canvas/Items/Item bikeKp")) << "other tabs' items are hidden";

  // Everything owned: the tab's first item stays selected, and there is nothing to buy.
  Open([] {
    Record().OwnedHouses = std::vector<int>{0, 2};
    // Sticker 3 is stickerLightning and 5 is stickerSkull. With the houses and the cafe250 bike
    // they leave nothing in the seasonal tab still to be bought.
    Record().OwnedStickers = std::vector<int>{3, 5};
    Code::MainMenu::SavedBike cafe;
    cafe.BikeId = "cafe250";
    Record().OwnedBikes->push_back(cafe);
  });
  EXPECT_EQ(SelectedId(), "houseCobertura");
  // Neither control may show: the missing diamonds notice is for an item that could still be
  // bought, not for an owned one.
  EXPECT_FALSE(Shown("Store Canvas/Buy"));
  EXPECT_FALSE(Shown("Store Canvas/No Cash"));
}

// Each case starts the store again with tab 2 stored. A chosen bike that is not owned wins the
// selection; if it is owned, or the code matches no item as with "nope", the selection falls back
// to bikeFuria, the tab's first.
TEST_F(StoreSceneTest, AStoredTabOpensOnceAndTheChosenItemIsSelectedOnlyWhenNotOwned) {
  struct Case {
    const char* code;
    bool owned3x6t;
    const char* selected;
  } cases[] = {{"3x6t", true, "bikeFuria"}, {"3x6t", false, "3x6t"}, {"", false, "bikeFuria"}, {"nope", false, "bikeFuria"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.owned3x6t ? " owned" : ""));
    Open([&c] {
      SettingsStore::SetInt(kStoreTabKey, 2);
      RunState().IAPSelectedBikeCode = c.code;
      if (c.owned3x6t) {
        Code::MainMenu::SavedBike b;
        b.BikeId = "3x6t";
        Record().OwnedBikes->push_back(b);
      }
    });
    EXPECT_EQ(Store()->CurrentTab(), 2);
    EXPECT_EQ(SelectedId(), c.selected);
    // The choice is cleared on opening, so a later visit does not jump to the same bike again.
    EXPECT_EQ(RunState().IAPSelectedBikeCode, std::optional<std::string>(""));
    // The fallback of 99 tells a key that was reset to -1 from one that is not stored at all.
    EXPECT_EQ(SettingsStore::GetInt(kStoreTabKey, 99), -1);
  }
  // A tab outside the four opens the seasonal one.
  Open([] { SettingsStore::SetInt(kStoreTabKey, 9); });
  EXPECT_EQ(Store()->CurrentTab(), 3);
}

TEST_F(StoreSceneTest, TheExactBalanceBuysOneShortIsRefusedAndAnOwnedItemCannotBeBoughtAgain) {
  // bikeKp costs 150 diamonds, so 149 is one short.
  Open([] { Record().HardCurrency = 149; });
  ASSERT_TRUE(Press("Store Canvas/Tabs/Tab Motos"));
  Frames(1);
  ASSERT_TRUE(Press("Store Canvas/Items/Item bikeKp"));
  Frames(1);
  EXPECT_EQ(SelectedId(), "bikeKp");
  EXPECT_TRUE(Shown("Store Canvas/No Cash"));
  EXPECT_FALSE(Shown("Store Canvas/Buy"));
  // The buy control is hidden here, so the handler is called directly to show that it refuses by
  // itself and does not lean on the hidden button.
  Store()->BuyButton();  // one short: nothing happens
  EXPECT_EQ(Record().HardCurrency, 149);
  EXPECT_FALSE(OwnsBike("kp125t"));

  Record().HardCurrency = 150;
  const auto spent = Record().HardCurrencySpent;
  // The balance was changed behind the store's back; choosing the item again brings its controls
  // in line with the 150 diamonds.
  ASSERT_TRUE(Press("Store Canvas/Items/Item bikeKp"));
  Frames(1);
  ASSERT_TRUE(Shown("Store Canvas/Buy"));
  ASSERT_TRUE(Press("Store Canvas/Buy"));
  Frames(1);
  EXPECT_EQ(Record().HardCurrency, 0);
  EXPECT_EQ(Record().HardCurrencySpent, spent) << "the store does not count diamonds spent";
  EXPECT_EQ(CountBike("kp125t"), 1);
  EXPECT_EQ(ReadText("Store Canvas/Top Bar/Diamonds"), "0");
  EXPECT_TRUE(Shown("Store Canvas/Items/Item bikeKp/Owned"));
  EXPECT_EQ(SelectedId(), "bikeFuria") << "the tab is built again with its first item selected";
  EXPECT_TRUE(LogContains("[IAP] Rewarding Bike kp125t..."));
  EXPECT_TRUE(LogContains("[IAP] Finished!"));

  // Plenty of diamonds, so a refusal can come only from the item being owned.
  Record().HardCurrency = 1000;
  auto* item = Store()->_storeListing->GetAssetInfo("bikeKp");
  EXPECT_FALSE(Store()->Buy(*item)) << "owned";
  EXPECT_EQ(Record().HardCurrency, 1000);
  EXPECT_EQ(CountBike("kp125t"), 1);

  // The purchase is in the device's save.
  RestartFromSave();
  EXPECT_TRUE(OwnsBike("kp125t"));
  // The 1000 was written to the record but not saved, so the restart brings back what the purchase
  // left: 150 - 150 = 0.
  EXPECT_EQ(Record().HardCurrency, 0) << "as saved by the purchase";
}

// The items are built by hand and granted directly, so no price or balance takes part. All the
// steps share one record, and the later counts depend on what the earlier grants added.
TEST_F(StoreSceneTest, EachItemKindGrantsItselfAndKnowsWhenItIsOwned) {
  Open();
  auto& r = Record();
  const int bikes = static_cast<int>(r.OwnedBikes->size());

  BikeAssetInfo bike;
  bike.BikeID = "naked600";
  EXPECT_FALSE(bike.CheckOwned());
  EXPECT_TRUE(bike.Reward());
  EXPECT_TRUE(bike.CheckOwned());
  EXPECT_TRUE(LogContains("[IAP] Rewarding Bike naked600..."));
  // This refers into the bike list itself, so it has to be read before a later grant adds a bike
  // and may move the list's storage.
  const auto& added = r.OwnedBikes->back();
  EXPECT_EQ(added.LocalBikeId, 0);
  EXPECT_EQ(added.SerializedData, std::optional<std::string>(""));

  Zezo3x6TurboAssetInfo turbo;
  EXPECT_TRUE(turbo.Reward());
  EXPECT_TRUE(turbo.CheckOwned());
  EXPECT_EQ(Count(r.OwnedCustomSwatches, 50), 1);
  EXPECT_TRUE(LogContains("[IAP] Rewarding Swatch 50..."));

  // The kit twice: rider and helmet twice, the bike once.
  CopKitAssetInfo kit;
  EXPECT_FALSE(kit.CheckOwned());
  EXPECT_TRUE(kit.Reward());
  EXPECT_TRUE(kit.Reward());
  EXPECT_TRUE(kit.CheckOwned());
  EXPECT_EQ(Count(r.OwnedCharacters, std::string("cop01m")), 2);
  EXPECT_EQ(Count(r.OwnedEquipment, 18), 2);
  EXPECT_EQ(CountBike("tigrinho900p"), 1);
  EXPECT_TRUE(LogContains("[IAP] Player already has the bike on this combo, ignoring..."));

  // The featured rider is owned by the rider alone, the bike already there or not.
  Code::MainMenu::SavedBike b3x6;
  b3x6.BikeId = "3x6";
  r.OwnedBikes->push_back(b3x6);
  TavinAssetInfo tavin;
  EXPECT_FALSE(tavin.CheckOwned());
  EXPECT_TRUE(tavin.Reward());
  EXPECT_TRUE(tavin.CheckOwned());
  // The bike was put in the record before the grant, so a count of 1 shows that the grant did not
  // add a second one.
  EXPECT_EQ(CountBike("3x6"), 1);
  // Month/day/year and 24-hour time, two digits each: "03/07/2025 14:05:09".
  const std::string date = SettingsStore::GetString(TavinAssetInfo::kBuyDateKey);
  const std::string shape = "00/00/0000 00:00:00";
  // The loop below reads the date at each position of the shape, so a length that differs has to
  // stop the test here.
  ASSERT_EQ(date.size(), shape.size()) << date;
  // A 0 in the shape accepts any digit, and other characters must match exactly. The cast is there
  // because isdigit is undefined for negative char values. The form of the date is checked, not
  // the time it tells.
  for (size_t i = 0; i < shape.size(); ++i)
    EXPECT_TRUE(shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(date[i])) != 0 : date[i] == shape[i]) << date;

  HouseAssetInfo house;
  house.HouseIndex = 2;
  // Taken before the grant, since the house raises the limit by 8 from whatever it was.
  const int maxBikes = r.MaxBikes;
  EXPECT_FALSE(house.CheckOwned());
  EXPECT_TRUE(house.Reward());
  EXPECT_TRUE(house.CheckOwned());
  EXPECT_EQ(r.MaxBikes, maxBikes + 8);
  EXPECT_EQ(r.LastEnteredHouseIndex, 2);
  HouseAssetInfo nowhere;
  // House 7 cannot be granted: CanReward says so beforehand, and Reward refuses as well when it is
  // called anyway.
  nowhere.HouseIndex = 7;
  EXPECT_FALSE(nowhere.CanReward());
  EXPECT_FALSE(nowhere.Reward());

  PartAssetInfo part;
  part.PartId = "neon_kit";
  EXPECT_TRUE(part.Reward());
  EXPECT_TRUE(part.CheckOwned());
  EXPECT_TRUE(LogContains("[IAP] Rewarding Part neon_kit..."));
  StickerAssetInfo sticker;
  sticker.StickerId = 4;
  EXPECT_TRUE(sticker.Reward());
  EXPECT_TRUE(sticker.CheckOwned());
  EXPECT_TRUE(LogContains("[IAP] Rewarding Sticker 4..."));

  DiamondAssetInfo pack;
  pack.DiamondAmount = 100;
  pack.BonusCashAmount = 500;
  // Both balances are noted first because the pack is granted twice: 2 x 100 diamonds and 2 x 500
  // cash, so 200 and 1000 more.
  const int hard = r.HardCurrency, soft = r.SoftCurrency;
  EXPECT_TRUE(pack.Reward());
  EXPECT_TRUE(pack.Reward());
  EXPECT_FALSE(pack.CheckOwned()) << "a pack can be granted again and again";
  EXPECT_EQ(r.HardCurrency, hard + 200);
  EXPECT_EQ(r.SoftCurrency, soft + 1000);
  EXPECT_TRUE(LogContains("[IAP] Rewarding Diamonds 100 and Bonus Cash 500"));
  EXPECT_GT(static_cast<int>(r.OwnedBikes->size()), bikes);

  // Every grant saved: the device's record has them all.
  RestartFromSave();
  EXPECT_TRUE(OwnsBike("naked600"));
  EXPECT_TRUE(OwnsBike("tigrinho900p"));
  EXPECT_EQ(Count(Record().OwnedHouses, 2), 1);
  EXPECT_EQ(Count(Record().OwnedStickers, 4), 1);
}

TEST_F(StoreSceneTest, AHouseThatCannotBeGrantedIsRefusedBeforeAnyDiamondIsTaken) {
  // 5000 covers the price of 100 many times over, so the refusal cannot come from the balance.
  Open([] { Record().HardCurrency = 5000; });
  HouseAssetInfo nowhere;
  nowhere.Id = "houseNowhere";
  nowhere.HouseIndex = 12;
  nowhere.PriceHardCurrency = 100;
  EXPECT_FALSE(Store()->Buy(nowhere));
  EXPECT_EQ(Record().HardCurrency, 5000);
  EXPECT_TRUE(LogContains("is not in the house catalogue"));
  // A negative price never adds diamonds.
  StickerAssetInfo odd;
  odd.StickerId = 1;
  odd.PriceHardCurrency = -50;
  // The purchase itself goes through. Taking away -50 as it stands would give 5000 + 50 = 5050, so
  // an unchanged balance shows that the price was not applied.
  EXPECT_TRUE(Store()->Buy(odd));
  EXPECT_EQ(Record().HardCurrency, 5000);
}

TEST_F(StoreSceneTest, AnEmptyTabSelectsNothingAndShowsNoInfoNorBuyControls) {
  Open([] { Record().HardCurrency = 5000; });
  // Something has to be selected at first, or the null after the switch would prove nothing.
  ASSERT_NE(Store()->Selected(), nullptr);
  Store()->SelectTab(5);  // no item there
  EXPECT_EQ(Store()->Selected(), nullptr);
  EXPECT_FALSE(Shown("Store Canvas/Item Info"));
  EXPECT_FALSE(Shown("Store Canvas/Buy"));
  const int before = Record().HardCurrency;
  Store()->BuyButton();  // nothing selected: nothing happens
  EXPECT_EQ(Record().HardCurrency, before);
}

TEST_F(StoreSceneTest, ThePreviewTurnsInAndAStickerOutsideTheCatalogueShowsNone) {
  Open();
  auto* preview = Store()->Spawned();
  ASSERT_NE(preview, nullptr) << "the house's preview";
  // Time for the preview to finish growing; by then its mesh stands at full scale.
  Seconds(0.5f);
  EXPECT_NEAR(preview->_mesh->GetTransform().LocalScale().x, 1.f, 1e-3f);
  EXPECT_TRUE(preview->_spawnParticles->ActiveSelf());

  ASSERT_TRUE(Press("Store Canvas/Items/Item stickerSkull"));
  Frames(1);
  // Choosing another item changes the preview, so it is fetched again rather than read through the
  // earlier pointer. The cast also checks that a sticker gets the sticker kind of preview.
  auto* sticker = dynamic_cast<IAPStickerObject*>(Store()->Spawned());
  ASSERT_NE(sticker, nullptr);
  EXPECT_EQ(sticker->ShownSticker(), 5);
  StickerAssetInfo missing;
  missing.StickerId = 99;
  // Shown directly, over the sticker 5 already on display: an unknown id must end at -1 and not
  // leave the previous sticker up.
  sticker->Show(missing);
  EXPECT_EQ(sticker->ShownSticker(), -1);
  EXPECT_TRUE(LogContains("[IAP] No sticker 99 to preview"));
}

// A platform that takes the payment.
class PayingPlatform : public engine::online::PlatformStoreService {
 public:
  bool IsAvailable() const override { return true; }
  void Purchase(const std::string& id, std::function<void(const engine::online::PurchaseResult&)> done) override {
    ++Asked;
    // The answer is posted to the main thread instead of given inside the call, so a test has to
    // run frames before it looks for the grant. Both values are captured by copy because the
    // references may be gone by the time it runs.
    engine::MainThread::Post([id, done] { done({id, true, ""}); });
  }
  int Asked = 0;
};

// Goes through the three outcomes in one store session: cancelled, confirmed but refused, and
// confirmed and paid. The balance must stay at 10 through the first two, so the last one starts
// from a known amount.
TEST_F(StoreSceneTest, DiamondPacksAreBoughtOnThePlatformAfterAConfirmationAndOnlyWhenPaid) {
  Open([] { Record().HardCurrency = 10; });
  ASSERT_TRUE(Press("Store Canvas/Tabs/Tab Diamantes"));
  Frames(1);
  EXPECT_EQ(SelectedId(), "diamonds100");
  ASSERT_TRUE(Shown("Store Canvas/Buy")) << "a platform item can always be asked for";
  auto* pack = Store()->_storeListing->GetAssetInfo("diamonds100");
  EXPECT_FALSE(Store()->Buy(*pack)) << "never granted for diamonds";
  EXPECT_EQ(Record().HardCurrency, 10);

  // The stand-in platform: the question, then a refusal that grants nothing.
  ASSERT_TRUE(Press("Store Canvas/Buy"));
  Frames(1);
  ASSERT_TRUE(Shown("Store Canvas/Confirm Purchase"));
  EXPECT_EQ(ReadText("Store Canvas/Confirm Purchase/Box/Question"),
            "Comprar Punhado de diamantes na loja da plataforma?");
  ASSERT_TRUE(Press("Store Canvas/Confirm Purchase/Box/Cancel"));
  Frames(2);
  EXPECT_FALSE(Shown("Store Canvas/Confirm Purchase"));
  EXPECT_EQ(Record().HardCurrency, 10);
  ASSERT_TRUE(Press("Store Canvas/Buy"));
  ASSERT_TRUE(Press("Store Canvas/Confirm Purchase/Box/Confirm"));
  // Frames for the platform's answer to come back and the message to show.
  Frames(2);
  EXPECT_EQ(Record().HardCurrency, 10);
  EXPECT_TRUE(Shown("Store Canvas/Purchase Message"));
  EXPECT_EQ(ReadText("Store Canvas/Purchase Message/Box/Text"), "A compra não foi concluída. Nada foi cobrado.");
  EXPECT_TRUE(LogContains("did not go through: purchases with real money are not available in this version"));
  ASSERT_TRUE(Press("Store Canvas/Purchase Message/Box/Close"));

  // A platform that is paid: the pack is granted once and saved.
  auto platform = std::make_shared<PayingPlatform>();
  // The platform is swapped while the store is open, and the next purchase already goes to it. The
  // test keeps its own pointer to read Asked afterwards.
  engine::online::PlatformStore::Use(platform);
  ASSERT_TRUE(Press("Store Canvas/Buy"));
  Frames(1);
  ASSERT_TRUE(Press("Store Canvas/Confirm Purchase/Box/Confirm"));
  Frames(2);
  EXPECT_EQ(platform->Asked, 1);
  // 10 + 100 from a single grant; a second one would make it 210.
  EXPECT_EQ(Record().HardCurrency, 110);
  EXPECT_EQ(ReadText("Store Canvas/Top Bar/Diamonds"), "110");
  RestartFromSave();
  EXPECT_EQ(Record().HardCurrency, 110);
}

// An item whose grant fails after the price was taken.
class BrokenItem : public StoreAssetInfo {
 public:
  // Just the grant is made to fail, so Buy gets as far as taking the price.
  bool Reward() override { return false; }
};

TEST_F(StoreSceneTest, AnItemsOwnBuyControlBuysItAndShowsItOwned) {
  Open([] { Record().HardCurrency = 25; });
  auto* button = testing_support::Widget<InAppStoreButton>("Store Canvas/Items/Item stickerLightning");
  ASSERT_NE(button, nullptr);
  // Called on the item's own button without selecting the item first, so the purchase does not
  // depend on the selection.
  button->Buy();
  Frames(1);
  // stickerLightning costs 20: 25 - 20 = 5.
  EXPECT_EQ(Record().HardCurrency, 5);
  EXPECT_EQ(Count(Record().OwnedStickers, 3), 1);
  EXPECT_TRUE(Shown("Store Canvas/Items/Item stickerLightning/Owned"));
  button->Buy();  // owned now: refused
  EXPECT_EQ(Record().HardCurrency, 5);
}

TEST_F(StoreSceneTest, AGrantThatFailsGivesTheDiamondsBack) {
  Open([] { Record().HardCurrency = 300; });
  BrokenItem broken;
  broken.Id = "broken";
  // Taking the price leaves 300 - 200 = 100, and the failed grant has to bring it back to 300, in
  // the record and in the top bar.
  broken.PriceHardCurrency = 200;
  EXPECT_FALSE(Store()->Buy(broken));
  EXPECT_EQ(Record().HardCurrency, 300);
  EXPECT_EQ(ReadText("Store Canvas/Top Bar/Diamonds"), "300");
  EXPECT_TRUE(LogContains("[IAP] broken could not be granted: the diamonds are given back"));
}

TEST_F(StoreSceneTest, EscapeClosesTheConfirmationFirstThenGoesBackToTheHub) {
  Open();
  auto& keys = engine::InputSystem::Virtual();
  ASSERT_TRUE(Press("Store Canvas/Tabs/Tab Diamantes"));
  Frames(1);
  ASSERT_TRUE(Press("Store Canvas/Buy"));
  Frames(1);
  ASSERT_TRUE(Shown("Store Canvas/Confirm Purchase"));
  // Pressed and released with a frame after each, so that the second escape further down counts as
  // a new press and not as the same one held.
  keys.PressKey("escape");
  Frames(1);
  keys.ReleaseKey("escape");
  Frames(1);
  EXPECT_FALSE(Shown("Store Canvas/Confirm Purchase"));
  // The first escape was used up by the confirmation, so the store is still loaded.
  EXPECT_NE(engine::SceneManager::GetSceneByName("Store"), nullptr);
  keys.PressKey("escape");
  Frames(1);
  keys.ReleaseKey("escape");
  Frames(3);
  EXPECT_NE(engine::SceneManager::GetSceneByName("Barracao"), nullptr);
}

TEST_F(StoreSceneTest, ALinkElsewhereOpensTheStoreOnItsTab) {
  Open();
  // The link passes the tab on through kStoreTabKey, which the store reads and resets as it opens.
  // The store is looked up again after the frames for the same reason.
  LinkToInAppStore::GoToAppStore(1);
  Frames(3);
  ASSERT_NE(Store(), nullptr);
  EXPECT_EQ(Store()->CurrentTab(), 1);
  EXPECT_EQ(SelectedId(), "kitCop");
  EXPECT_EQ(SettingsStore::GetInt(kStoreTabKey, 99), -1) << "used up on opening";
}

TEST_F(StoreSceneTest, BackGoesToTheHouseTheRecordNames) {
  Open();
  ASSERT_TRUE(Press("Store Canvas/Back"));
  Frames(3);
  EXPECT_NE(engine::SceneManager::GetSceneByName("Barracao"), nullptr);
  // The store has to be unloaded, not left running beside the house.
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Store"), nullptr);
}

// ---- from the hub, as a player ----

class HubStoreTest : public hub_driver::HubDriverTest {};

TEST_F(HubStoreTest, TheHubsStoreButtonOpensTheStoreAndABikeBoughtWithDiamondsIsThereAfterARestart) {
  StartGame("Boot");
  ASSERT_TRUE(EnterHub());
  // Exactly the price of the Furia 600, so the purchase leaves 0.
  Record().HardCurrency = 250;
  // The balance was written straight into the record, so it is saved by hand before leaving the
  // hub.
  Game::Services::SaveService()->Save();
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Store"));
  // Loading the store takes a number of frames that is not fixed, so this waits for its top bar
  // instead of counting.
  ASSERT_TRUE(Until([] { return Shown("Store Canvas/Top Bar/Diamonds"); }));
  Frames(2);
  EXPECT_EQ(ReadText("Store Canvas/Top Bar/Diamonds"), "250");
  ASSERT_TRUE(Press("Store Canvas/Tabs/Tab Motos"));
  Frames(1);
  // The bike tab opens with its first item selected, so the buy button below applies to this bike
  // without pressing an item. Its title is Furia 600, while the id in the record is naked600.
  EXPECT_EQ(ReadText("Store Canvas/Item Info/Title"), "Furia 600");
  ASSERT_TRUE(Press("Store Canvas/Buy"));
  Frames(1);
  EXPECT_EQ(ReadText("Store Canvas/Top Bar/Diamonds"), "0");
  EXPECT_TRUE(OwnsBike("naked600"));
  ASSERT_TRUE(Press("Store Canvas/Back"));
  ASSERT_TRUE(EnterHub());
  // The hub must show the balance after the purchase, not the 250 it was left with.
  EXPECT_EQ(ReadText("Menu Canvas/Top Bar/Diamonds"), "0");

  RestartFromSave();
  ASSERT_TRUE(EnterHub());
  // Read after a start from the save alone, so the bike and the spent diamonds must both have been
  // written by then.
  EXPECT_TRUE(OwnsBike("naked600"));
  EXPECT_EQ(Record().HardCurrency, 0);
}

}  // namespace
