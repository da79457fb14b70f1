// The dealership as a player meets it: prices and stats as the screen shows them, which
// button a bike offers, the garage's slots, free and kit bikes, the first bike shown,
// the presentation a touch cuts short, the way out, and the row's scroll position.
#include <gtest/gtest.h>

#include "menus/store/InAppController.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "menus/dealership/BikeButton.h"
#include "menus/dealership/BikeInfoPresenter.h"
#include "menus/dealership/BikePresentationController.h"
#include "menus/dealership/DealershipController.h"
#include "tests/content/ShopTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using Code::Dealership::BikeButton;
using Code::Dealership::BikeInfoPresenter;
using Code::MainMenu::SavedBike;
using testing_support::Press;
using testing_support::ReadText;
using testing_support::Shown;
using V = std::vector<std::string>;

constexpr const char* kBuy = "Dealership Canvas/Buy";
constexpr const char* kNoCash = "Dealership Canvas/No Cash";
constexpr const char* kCantBuy = "Dealership Canvas/Cant Buy Panel";

// Dereferences what the container finds without a check, so call it only after the game has
// started and bound its services.
Code::GlobalControllers::GameData& RunState() {
  return *taJect::Container::Find<Code::GlobalControllers::GameData>();
}

// Drives the real screen through its buttons and compares it with the save record, so both what is
// shown and what is paid are covered.
class DealershipTest : public shop_test::ShopTest {
 protected:
  // At the hub with these bikes and balances, then into the dealership.
  bool Enter(const V& owned, int money, int diamonds, int maxBikes = 3) {
    // The record is filled at the hub, before the dealership opens, so the screen is built from
    // these values. A false result means that the hub or the dealership was not reached.
    StartGame("Boot");
    if (!AtHub()) return false;
    // Puts a list in place even if the record had none, since the loop below writes through the
    // optional.
    Record().OwnedBikes = std::vector<SavedBike>{};
    for (const auto& id : owned) Record().OwnedBikes->push_back(Bike(id));
    // An index into the owned list, not an id.
    Record().SelectedBike = 0;
    Record().SoftCurrency = money;
    Record().HardCurrency = diamonds;
    Record().MaxBikes = maxBikes;
    return OpenDealership();
  }
  // The buttons in the row are named by bike id. The frame afterwards lets the choice reach the
  // screen before a test reads it.
  bool Show(const std::string& bikeId) {
    bool tapped = Press("Dealership Canvas/Bikes/View/Content/" + bikeId);
    Frames(1);
    return tapped;
  }
  // Which of the two buttons shows: "buy", "no cash" or "none".
  static std::string Offer() {
    // The two buttons exclude each other. "both" is an answer that no test expects, so showing
    // them together fails with a readable message.
    if (Shown(kBuy)) return Shown(kNoCash) ? "both" : "buy";
    return Shown(kNoCash) ? "no cash" : "none";
  }
  // The row and the info panel are hidden while a bike is presented, so having both back marks the
  // end. The limit keeps a presentation that never ends from hanging the test.
  bool PresentationOver() {
    return RunUntil([] { return Shown("Dealership Canvas/Bikes") && Shown("Dealership Canvas/Info"); }, 900);
  }
};

TEST(DealershipTexts, PricesAndStatsAsTheScreenShowsThem) {
  // Zero and below read as free, and from 1,000 on the digits are grouped by threes.
  const std::pair<int, const char*> prices[] = {
      {0, "grátis"}, {-50, "grátis"}, {150, "150"}, {3000, "3,000"}, {12000, "12,000"}, {1234567, "1,234,567"}};
  for (const auto& [value, text] : prices) EXPECT_EQ(BikeButton::PriceText(value), text) << value;
  Game::Scriptables::BikeData d;
  d.Power = 120;
  d.Torque = 6.4f;
  d.Accel = "3.9";
  d.TopSpeed = 214;
  EXPECT_EQ(BikeInfoPresenter::PowerText(d), "120HP");
  EXPECT_EQ(BikeInfoPresenter::TorqueText(d), "6.4Kgfm");
  EXPECT_EQ(BikeInfoPresenter::AccelText(d), "3.9s");
  EXPECT_EQ(BikeInfoPresenter::TopSpeedText(d), "214Km/h");
  d.Torque = 2;
  // A whole number loses its decimals: 2 and not 2.0.
  EXPECT_EQ(BikeInfoPresenter::TorqueText(d), "2Kgfm");

  // Bars against the best of the range; a faster time fills more.
  BikeInfoPresenter bars;
  // Only the two ranges checked here are set by hand. The bars are worked out from these fields
  // without any screen.
  bars._bestPower = 100;
  bars._bestAccel = 3.5f;
  auto f = bars.BarFills(d);
  // 120 against a best of 100 would be 1.2 and is held at 1.
  EXPECT_FLOAT_EQ(f.Power, 1.f) << "past the best: full";
  // Less is better for acceleration, so the ratio is turned round: best over own, 3.5 / 3.9, about
  // 0.9. A time of 7.0 gives half a bar.
  EXPECT_NEAR(f.Accel, 3.5f / 3.9f, 1e-6f);
  d.Power = 25;
  d.Accel = "7.0";
  f = bars.BarFills(d);
  EXPECT_FLOAT_EQ(f.Power, 0.25f);
  EXPECT_FLOAT_EQ(f.Accel, 0.5f);
  // The acceleration is kept as text, so it may hold something that is no number.
  d.Accel = "rápida";
  EXPECT_FLOAT_EQ(bars.BarFills(d).Accel, 0.f) << "unreadable: empty";
}

TEST_F(DealershipTest, EachBikeOffersBuyNoCashOrNothing) {
  ASSERT_TRUE(Enter({"bike"}, 3000, 100));
  EXPECT_EQ(ReadText("Dealership Canvas/Bikes/View/Content/bike/Price"), "grátis");
  EXPECT_EQ(ReadText("Dealership Canvas/Bikes/View/Content/naked600/Price"), "250");
  // Having exactly the price is enough, as the mini bike shows. A bike that is owned or locked
  // offers neither button, and the lock hides even the "no cash" one.
  struct Case {
    const char* bike;
    std::string offer;
  } cases[] = {
      {"bike", "none"},          // owned
      {"minimoto", "buy"},       // 3,000 with 3,000
      {"sport300", "no cash"},   // 12,000 with 3,000
      {"kp125t", "no cash"},     // 150 diamonds with 100
      {"trail450", "none"},      // locked below level 10, and unaffordable
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Show(c.bike));
    EXPECT_EQ(Offer(), c.offer) << c.bike;
  }
  EXPECT_TRUE(Shown("Dealership Canvas/Bikes/View/Content/trail450/Locked"));
  EXPECT_FALSE(Shown("Dealership Canvas/Bikes/View/Content/sport300/Locked"));
  // The buttons do not follow the record by themselves. Choosing the bike again makes the screen
  // work out the offer from the new balance.
  Record().SoftCurrency = 30000;
  ASSERT_TRUE(Show("trail450"));
  EXPECT_EQ(Offer(), "none") << "locked, however rich";
  ASSERT_TRUE(Show("naked600"));
  EXPECT_EQ(ReadText("Dealership Canvas/Info/Power"), "92HP");
  EXPECT_EQ(ReadText("Dealership Canvas/Info/Torque"), "6.4Kgfm");
  EXPECT_EQ(ReadText("Dealership Canvas/Info/Top Speed"), "214Km/h");
}

TEST_F(DealershipTest, AFullGarageRefusesABikeThatTakesASlotButNotOneThatTakesNone) {
  // Three bikes in three slots, with 1000 diamonds against a price of 250, so only the full garage
  // can stand in the way.
  ASSERT_TRUE(Enter({"bike", "kp125t", "sport300"}, 20000, 1000));
  ASSERT_TRUE(Show("naked600"));
  // The button still offers the bike. The slots are checked at the tap, not when the bike is
  // chosen.
  ASSERT_EQ(Offer(), "buy");
  ASSERT_TRUE(Press(kBuy));
  Frames(1);
  EXPECT_TRUE(Shown(kCantBuy));
  EXPECT_EQ(Record().HardCurrency, 1000) << "nothing paid";
  EXPECT_EQ(Owned().size(), 3u);
  // Escape closes the notice first and stays; the OK button closes it too.
  engine::InputSystem::Virtual().TapKey("escape");
  Frames(2);
  EXPECT_FALSE(Shown(kCantBuy));
  EXPECT_TRUE(Shown("Dealership Canvas/Top Bar"));
  ASSERT_TRUE(Press(kBuy));
  Frames(1);
  ASSERT_TRUE(Press("Dealership Canvas/Cant Buy Panel/Box/OK"));
  Frames(1);
  EXPECT_FALSE(Shown(kCantBuy));

  // The mini bike takes no slot.
  ASSERT_TRUE(Show("minimoto"));
  ASSERT_TRUE(Press(kBuy));
  Frames(1);
  EXPECT_FALSE(Shown(kCantBuy));
  // The new bike goes to the end of the list and is selected, index 3 of four, and 20,000 less
  // 3,000 leaves 17,000.
  EXPECT_EQ(Owned(), (V{"bike", "kp125t", "sport300", "minimoto"}));
  EXPECT_EQ(Record().SoftCurrency, 17000);
  EXPECT_EQ(Record().SelectedBike, 3);
  // Waits until the screen is back, so the next Escape meets nothing else that is open.
  ASSERT_TRUE(PresentationOver());
  // Escape with nothing open leaves for the hub.
  engine::InputSystem::Virtual().TapKey("escape");
  Frames(2);
  EXPECT_TRUE(AtHub());
}

TEST_F(DealershipTest, OwnedBikesMissingFromTheCatalogueTakeNoSlot) {
  // Two slots and three entries, of which only one is in the catalogue. One slot is used and one
  // is free; counting the entries would give 3 and refuse the purchase.
  ASSERT_TRUE(Enter({"bike", "hoverbike", "hoverbike"}, 20000, 0, 2));
  EXPECT_EQ(Dealership()->UsedSlots(), 1);
  ASSERT_TRUE(Show("sport300"));
  ASSERT_TRUE(Press(kBuy));
  Frames(1);
  EXPECT_FALSE(Shown(kCantBuy));
  EXPECT_EQ(Owned().back(), "sport300");
}

TEST_F(DealershipTest, AFreeBikeCostsNothingButIsStillABoughtAndPresentedBike) {
  ASSERT_TRUE(Enter({"kp125t"}, 0, 0));
  ASSERT_TRUE(Show("bike"));
  // Free still goes through the buy button: a price of 0 is covered by a balance of 0.
  EXPECT_EQ(Offer(), "buy");
  ClearLog();
  ASSERT_TRUE(Press(kBuy));
  Frames(1);
  EXPECT_EQ(Owned(), (V{"kp125t", "bike"}));
  EXPECT_EQ(Record().SoftCurrency, 0);
  EXPECT_EQ(Record().SoftCurrencySpent, 0u);
  EXPECT_EQ(Record().SelectedBike, 1);
  // The purchase is reported although nothing was spent. The log was cleared just before, so the
  // event belongs to this tap.
  EXPECT_TRUE(LogContains("[Analytics] Logging analytics event softCurrency"));
  EXPECT_FALSE(Shown("Dealership Canvas/Info")) << "presenting";
  ASSERT_TRUE(PresentationOver());
  EXPECT_EQ(Offer(), "none");
}

TEST_F(DealershipTest, ABuyTapTheBalanceNoLongerCoversBuysNothingAndTakesTheButtonAway) {
  ASSERT_TRUE(Enter({"bike"}, 12000, 0));
  ASSERT_TRUE(Show("sport300"));
  ASSERT_EQ(Offer(), "buy");
  // One short of the 12,000. The button is still on screen from before, so the purchase has to
  // look at the balance again when it is tapped.
  Record().SoftCurrency = 11999;  // spent elsewhere meanwhile
  ASSERT_TRUE(Press(kBuy));
  Frames(1);
  EXPECT_EQ(Owned(), V{"bike"});
  EXPECT_EQ(Record().SoftCurrency, 11999);
  // The refused tap also brings the buttons up to date.
  EXPECT_EQ(Offer(), "no cash");
}

TEST_F(DealershipTest, DiamondBikesPayInDiamondsAndKitBikesOpenTheStore) {
  ASSERT_TRUE(Enter({"bike"}, 0, 600));
  ClearLog();
  ASSERT_TRUE(Show("kp125t"));
  ASSERT_TRUE(Press(kBuy));
  Frames(1);
  // 600 less 150. Each currency has its own counter of what was spent, and the soft one must not
  // move.
  EXPECT_EQ(Record().HardCurrency, 450);
  EXPECT_EQ(Record().HardCurrencySpent, 150u);
  EXPECT_EQ(Record().SoftCurrencySpent, 0u);
  EXPECT_TRUE(LogContains("[Analytics] Logging analytics event hardCurrency"));
  ASSERT_TRUE(PresentationOver());

  // Overwrites any tab remembered from before, so the 3 below has to come from opening the store
  // here.
  engine::SettingsStore::SetInt("iapStoreTab", -1);
  ASSERT_TRUE(Show("cafe250"));
  ASSERT_EQ(Offer(), "buy");
  ASSERT_TRUE(Press(kBuy));
  Frames(2);
  auto* store = engine::FindObjectOfType<Code::InAppPurchase::InAppController>();
  ASSERT_NE(store, nullptr) << "the store opens";
  EXPECT_EQ(store->CurrentTab(), 3);
  EXPECT_EQ(Record().HardCurrency, 450) << "a kit bike is never paid for here";
  EXPECT_EQ(Owned(), (V{"bike", "kp125t"}));
}

// The id handed over by the run state is used for one visit and then goes back to "bike". An id
// the row does not know falls back to its first bike.
TEST_F(DealershipTest, TheFirstBikeShownIsTheRequestedOneOrTheFirstAndNeverOffersBuy) {
  struct Case {
    const char* requested;
    const char* shown;
    std::string offer;
  } cases[] = {
      {"bike", "Urbana 110", "none"},          // owned
      {"naked600", "Furia 600", "no cash"},    // unaffordable
      {"sport300", "Veloce 300 R", "none"},    // affordable: still no buy button at first
      {"hoverbike", "Urbana 110", "none"},     // unknown: the first of the row
  };
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  // Enough for the sport300 at 12,000, but no help for the naked600, which costs 250 diamonds.
  Record().SoftCurrency = 20000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    RunState().DealershipSelectedBikeId = c.requested;
    ASSERT_TRUE(OpenDealership());
    EXPECT_EQ(ReadText("Dealership Canvas/Info/Name"), c.shown);
    EXPECT_EQ(Offer(), c.offer);
    EXPECT_EQ(RunState().DealershipSelectedBikeId, "bike") << "consumed";
    // Each case needs a fresh opening, because the request is read when the dealership opens.
    ASSERT_TRUE(BackToHub());
  }
}

TEST_F(DealershipTest, ATouchDuringThePresentationDropsTheShotsStillToCome) {
  // Both rounds run the same purchase, and the untouched one shows that three shots are the normal
  // course. Enter resets the owned bikes, so the mini bike can be bought again.
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touched during the second shot" : "untouched");
    ASSERT_TRUE(Enter({"bike"}, 5000, 0));
    ASSERT_TRUE(Show("minimoto"));
    auto* show = Dealership()->SelectedBikePresenter();
    ASSERT_NE(show, nullptr);
    ASSERT_EQ(show->_shots.size(), 3u);
    ASSERT_NE(show->_mirror.Get(), nullptr) << "the mirrored copy";
    EXPECT_FALSE(show->_smoke->ActiveSelf()) << "off until the engine starts";
    ASSERT_TRUE(Press(kBuy));
    // The count goes up when a shot begins, so 2 means that the second one is running and the
    // third is still to come.
    ASSERT_TRUE(RunUntil([&] { return show->ShotsPlayed() == 2; }, 600));
    EXPECT_TRUE(show->_smoke->ActiveSelf());
    EXPECT_TRUE(show->_mirror->_smoke->ActiveSelf()) << "the reflection's smoke too";
    if (touch) {
      auto& input = engine::InputSystem::Virtual();
      input.AddTouchscreen();
      input.TouchDown(0, {400, 300});
      // A frame between touch and release, so the game sees the finger down.
      Frames(1);
      input.TouchUp(0);
    }
    ASSERT_TRUE(PresentationOver());
    // The touched run stays at 2: the shot already begun counts, and the third never starts.
    EXPECT_EQ(show->ShotsPlayed(), touch ? 2 : 3);
    EXPECT_FALSE(show->Running());
    EXPECT_TRUE(show->_smoke->ActiveSelf()) << "the lights and smoke stay on";
  }
}

TEST_F(DealershipTest, LeavingAfterAVisitFromFreeRidingGoesBackToTheCity) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  ASSERT_TRUE(OpenDealership());
  // Marks the visit as coming from free riding. Back then clears the mark, sets FreeModeLeftShop
  // and loads the city instead of the hub.
  RunState().FreeModeEnteredShop = 1;
  engine::SettingsStore::SetInt("missionId", 4);
  ASSERT_TRUE(Press("Dealership Canvas/Top Bar/Back"));
  EXPECT_EQ(RunState().FreeModeEnteredShop, 0);
  EXPECT_EQ(RunState().FreeModeLeftShop, 1);
  // The default of 0 is neither the old 4 nor the expected -1, so a missing key fails the check as
  // well.
  EXPECT_EQ(engine::SettingsStore::GetInt("missionId", 0), -1);
  // Either scene will do, as the way to the city may still be at the loading scene when this
  // looks.
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("Loading") != nullptr ||
                                   engine::SceneManager::GetSceneByName("city") != nullptr; }));
}

// The scroll bar under the row follows the selected bike: 0 for the first, else its
// place plus one over the number of buttons.
class DealershipScroll : public testing_support::EngineTest {};

TEST_F(DealershipScroll, TenButtonsGiveZeroThenTwoTenthsThreeTenthsAndOne) {
  // An empty scene is enough, because the test builds the few objects the controller needs by
  // hand.
  engine::SceneManager::Register(902, "Tests/Dealership Scroll", "Dealership Scroll", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Dealership Scroll");
  auto& root = engine::SceneObject::Create("Root");
  auto& controller = root.AddComponent<Code::Dealership::DealershipController>();
  auto& list = engine::SceneObject::Create("List", &root.GetTransform());
  for (const char* id : {"b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"}) {
    auto& b = engine::SceneObject::Create(id, &list.GetTransform());
    auto& button = b.AddComponent<BikeButton>();
    button._bikeId = id;
    // The place in this list is what counts for the scroll position, so the buttons go in from
    // left to right.
    controller._bikeButtons.emplace_back(&button);
  }
  auto& bar = engine::SceneObject::Create("Bar", &root.GetTransform());
  bar.AddComponent<engine::RectTransform>();
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  controller.bikeListParent = &list;
  controller.bikeButtonsHorizontalScrollBar = &scrollbar;
  // With ten buttons b1 gives (1 + 1) / 10 = 0.2, b2 gives 0.3 and b9 gives 1. The first is set to
  // 0 instead of 0.1. The unknown id comes after b9, so its 0 is a real move back from 1.
  const std::pair<const char*, float> cases[] = {{"b0", 0.f}, {"b1", 0.2f}, {"b2", 0.3f}, {"b9", 1.f}, {"none", 0.f}};
  for (const auto& [id, value] : cases) {
    controller.ScrollBikeButtonsToSelectedBike(id);
    EXPECT_FLOAT_EQ(scrollbar.Value(), value) << id;
  }
  // Takes the test's scene out of the registry again, so it is not there for the tests that
  // follow.
  engine::SceneManager::ClearRegistry();
}

}  // namespace
