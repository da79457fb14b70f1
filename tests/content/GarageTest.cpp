// The garage as a player meets it: the row of owned bikes in the house, bike selection
// with its name, level and XP, selling, and the whole trip of a bike from the
// dealership through the garage into the city, all still there after a restart.
#include <gtest/gtest.h>

#include "bike/vehicle/VelkoBike.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Image.h"
#include "framework/injection/Container.h"
#include "framework/state/BikeData.h"
#include "framework/state/PlayerWallet.h"
#include "menus/garage/BikeLoader.h"
#include "tests/content/ShopTestSupport.h"

namespace {

using Code::MainMenu::LocalData;
using Code::MainMenu::SavedBike;
using testing_support::Press;
using testing_support::ReadText;
using testing_support::Shown;
using V = std::vector<std::string>;

// The tests edit the live record directly and then drive the menu by widget path, so a change
// shows only once the screen that reads it is built again. RestartFromSave goes back to what was
// stored, which tells a value that is only marked from one that was written.
class GarageTest : public shop_test::ShopTest {
 protected:
  // The record's bikes, then the row built again (the menu's bike screen and back).
  void Own(const V& ids, int selected) {
    // The list is replaced by an empty one first, so push_back has a list to work on and none of
    // the earlier bikes remain. The selected argument is an index into ids. Own needs the hub's
    // main panel in front, since it opens bike selection from there, and it calls no save itself.
    Record().OwnedBikes = std::vector<SavedBike>{};
    for (const auto& id : ids) Record().OwnedBikes->push_back(Bike(id));
    Record().SelectedBike = selected;
    ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
    Frames(2);
    ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Back"));
    Frames(2);
  }
};

// A plain TEST, as DisplayOrder needs only a record and no running game. With C selected out of A,
// B, C, D it gives C, then the rest from the back: D, B, A.
TEST(GarageRowOrder, SelectedFirstThenTheOthersFromTheLastOwned) {
  struct Case {
    const char* name;
    V owned;
    int selected;
    V row;
  } cases[] = {
      {"third selected", {"A", "B", "C", "D"}, 2, {"C", "D", "B", "A"}},
      {"first selected", {"A", "B", "C"}, 0, {"A", "C", "B"}},
      {"past the end: the last, for display", {"A", "B", "C"}, 9, {"C", "B", "A"}},
      {"negative: the first, for display", {"A", "B"}, -1, {"A", "B"}},
      {"no bikes", {}, 0, {}},
  };
  for (const auto& c : cases) {
    LocalData d;
    d.OwnedBikes = std::vector<SavedBike>{};
    for (const auto& id : c.owned) d.OwnedBikes->push_back(shop_test::ShopTest::Bike(id));
    d.SelectedBike = c.selected;
    V row;
    for (const auto& b : Code::Garage::BikeLoader::DisplayOrder(d)) row.push_back(*b.BikeId);
    EXPECT_EQ(row, c.row) << c.name;
    // An index out of range is clamped for the display alone: 9 with three bikes puts C in front,
    // yet the record must still say 9.
    EXPECT_EQ(d.SelectedBike, c.selected) << c.name << ": the record keeps its value";
  }
}

TEST_F(GarageTest, TheRowShowsTheSelectedBikeFirstOnItsSpotsAndSkipsUnknownBikes) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  EXPECT_EQ(Row(), V{"bike"}) << "a new player's one bike";

  // Five bikes, four spots: the first owned is not shown.
  Own({"bike", "kp125t", "sport300", "naked600", "minimoto"}, 2);
  // Index 2 is sport300, then from the back minimoto, naked600 and kp125t fill the four spots;
  // bike would be the fifth.
  EXPECT_EQ(Row(), (V{"sport300", "minimoto", "naked600", "kp125t"}));

  // Two bikes: the other spots are switched off.
  Own({"bike", "kp125t"}, 1);
  EXPECT_EQ(Row(), (V{"kp125t", "bike"}));
  EXPECT_TRUE(Shown("House/Garage Row/Spot 2"));
  EXPECT_FALSE(Shown("House/Garage Row/Spot 3"));
  EXPECT_FALSE(Shown("House/Garage Row/Spot 4"));

  // A bike the catalogue lacks leaves its spot empty, and bike selection has no button for it.
  ClearLog();
  // The display order is bike, kp125t, hoverbike, so the unknown bike falls on spot 3. That spot
  // stays switched on, as the record owns three bikes, but nothing stands on it and Row() lists
  // just the other two.
  Own({"bike", "hoverbike", "kp125t"}, 0);
  EXPECT_EQ(Row(), (V{"bike", "kp125t"}));
  EXPECT_TRUE(Shown("House/Garage Row/Spot 3"));
  EXPECT_TRUE(LogContains("[Bike Loader] Something went wrong, bikes doesnt have a bike with name code: hoverbike"));
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  EXPECT_EQ(SelectionButtons(), 2);
  EXPECT_FALSE(Shown("House/Garage Row")) << "the row gives way to the preview";
  EXPECT_TRUE(Shown("House/Bike Preview"));
}

TEST_F(GarageTest, BikeSelectionShowsNameLevelAndXpAndOffersTheSaleOnlyWhenItIsSafe) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel/Info"));
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Money"), "8000");
  ASSERT_TRUE(TapOwnedBike("bike"));
  Frames(1);
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Info/Name"), "Urbana 110");
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel/Sell")) << "the only bike is never for sale";
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Back"));

  Own({"bike", "kp125t", "sport300"}, 0);
  (*Record().OwnedBikes)[2].CurrentBikeLevel = 3;
  (*Record().OwnedBikes)[2].CurrentBikeXp = 40;
  (*Record().OwnedBikes)[2].BikeXpToNextLevel = 80;
  (*Record().OwnedBikes)[1].BikeXpToNextLevel = 0;
  (*Record().OwnedBikes)[1].CurrentBikeXp = 12;
  // Own had already closed the panel when the XP values were changed, so opening it now makes it
  // read the edited record.
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  EXPECT_EQ(SelectionButtons(), 3);
  auto* fill = testing_support::Widget<engine::Image>("Menu Canvas/Bike Select Panel/Info/XP Bar/Fill");
  ASSERT_NE(fill, nullptr);
  ASSERT_TRUE(TapOwnedBike("sport300"));
  Frames(1);
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Info/Level"), "3");
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Info/XP"), "40/80");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
  EXPECT_TRUE(Shown("Menu Canvas/Bike Select Panel/Sell"));
  // The tap alone moves the selection to index 2; no confirmation is needed.
  EXPECT_EQ(Record().SelectedBike, 2);
  EXPECT_TRUE(Save()->MarkedToSave()) << "marked, written when the hub loads a level";

  ASSERT_TRUE(TapOwnedBike("kp125t"));
  Frames(1);
  // The label prints the raw numbers, while the bar has to avoid dividing 12 by 0.
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Info/XP"), "12/0");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.f) << "a threshold of 0 shows an empty bar";
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel/Sell")) << "the promotional bike cannot be sold";
  EXPECT_EQ(Record().SelectedBike, 1);
}

TEST_F(GarageTest, SellingPaysTheSellPriceRemovesTheBikeAndSelectsTheFirst) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  auto* catalogue = taJect::Container::Find<Game::Scriptables::BikeDataCatalogue>();
  ASSERT_NE(catalogue, nullptr);
  // One bike gets a price in hard currency, so that the test can sell one for money and one for
  // diamonds.
  for (auto& entry : catalogue->Data)
    if (entry.BikeId == "naked600") entry.SellPrice = {Currency::Hard, 30};
  auto* wallet = taJect::Container::Find<Code::GlobalControllers::PlayerWallet>();
  ASSERT_NE(wallet, nullptr);
  std::vector<int> gained;
  wallet->Subscribe(Code::GlobalControllers::PlayerWallet::WalletOperation::Add,
                    [&](int amount) { gained.push_back(amount); });

  Own({"bike", "sport300", "naked600"}, 2);
  // Small, different balances make each credit visible: 100 + 6000 = 6100 after the first sale and
  // 5 + 30 = 35 after the second.
  Record().SoftCurrency = 100;
  Record().HardCurrency = 5;
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  // Cancelling keeps everything.
  ASSERT_TRUE(TapOwnedBike("sport300"));
  Frames(1);
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell"));
  Frames(1);
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Sell Panel/Box/Name"), "Veloce 300 R");
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Sell Panel/Box/Price"), "6000");
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell Panel/Box/Cancel"));
  Frames(1);
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel/Sell Panel"));
  EXPECT_TRUE(Shown("Menu Canvas/Bike Select Panel/Sell"));
  EXPECT_EQ(Owned(), (V{"bike", "sport300", "naked600"}));
  // Escape closes the confirmation unsold first, then bike selection.
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell"));
  Frames(1);
  // Each Escape may close one layer only: the first the confirmation, the second bike selection.
  // The check on the quit panel shows that the second one did not reach the hub as well.
  engine::InputSystem::Virtual().TapKey("escape");
  Frames(2);
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel/Sell Panel"));
  EXPECT_TRUE(Shown("Menu Canvas/Bike Select Panel"));
  EXPECT_EQ(Owned().size(), 3u);
  engine::InputSystem::Virtual().TapKey("escape");
  Frames(2);
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel"));
  EXPECT_TRUE(Shown("House/Garage Row"));
  EXPECT_FALSE(Shown("Menu Canvas/Quit Panel"));
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  ASSERT_TRUE(TapOwnedBike("sport300"));
  Frames(1);

  // Money: credited, announced once, the spent counter untouched, the first bike selected.
  const auto spent = Record().SoftCurrencySpent;
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell"));
  Frames(1);
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell Panel/Box/Sell"));
  Frames(1);
  EXPECT_EQ(Record().SoftCurrency, 6100);
  EXPECT_EQ(gained, std::vector<int>{6000});
  EXPECT_EQ(Record().SoftCurrencySpent, spent);
  EXPECT_EQ(Owned(), (V{"bike", "naked600"}));
  // The sold bike was at index 1, which naked600 now takes after moving down from 2. Keeping the
  // old index would silently select that bike, so the selection goes to 0.
  EXPECT_EQ(Record().SelectedBike, 0);
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Money"), "6100");
  EXPECT_EQ(ReadText("Menu Canvas/Top Bar/Money"), "6100") << "the hub's bar follows";
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Info/Name"), "Urbana 110");
  // Hidden right after the sale although two bikes are left; the tap on naked600 below brings it
  // back.
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel/Sell"));
  EXPECT_EQ(SelectionButtons(), 2);

  // Diamonds: credited, no wallet announcement. Then one bike is left: nothing to sell.
  ASSERT_TRUE(TapOwnedBike("naked600"));
  Frames(1);
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell"));
  Frames(1);
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell Panel/Box/Sell"));
  Frames(1);
  EXPECT_EQ(Record().HardCurrency, 35);
  EXPECT_EQ(gained.size(), 1u);
  EXPECT_EQ(Owned(), V{"bike"});
  ASSERT_TRUE(TapOwnedBike("bike"));
  Frames(1);
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel/Sell"));

  // The sale reached storage at once.
  RestartFromSave();
  ASSERT_TRUE(AtHub());
  // The test calls no Save and rides into no level, so these values can only come from what the
  // sales wrote.
  EXPECT_EQ(Owned(), V{"bike"});
  EXPECT_EQ(Record().SoftCurrency, 6100);
  EXPECT_EQ(Record().HardCurrency, 35);
}

// What counts for selling is how many owned bikes the catalogue knows, not the length of the list.
// An unknown bike stays in the record untouched, but it neither opens the sale of the last known
// bike nor gets selected after a sale.
TEST_F(GarageTest, ABikeNoCatalogueHoldsNeverCountsAsTheBikeThatIsLeft) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  // A store kit's bike the catalogue does not hold yet, first in the list.
  Own({"tigrinho900p", "bike"}, 1);
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  ASSERT_TRUE(TapOwnedBike("bike"));
  Frames(1);
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel/Sell")) << "the only bike that can be ridden";
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Back"));
  Frames(2);

  // With a second known bike the sale is open. Selling sport300 leaves tigrinho900p at 0 and bike
  // at 1, so the selection has to pass over index 0.
  Own({"tigrinho900p", "bike", "sport300"}, 2);
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  ASSERT_TRUE(TapOwnedBike("sport300"));
  Frames(1);
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell"));
  Frames(1);
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell Panel/Box/Sell"));
  Frames(1);
  EXPECT_EQ(Owned(), (V{"tigrinho900p", "bike"}));
  EXPECT_EQ(Record().SelectedBike, 1) << "the bike that can be ridden is selected, not the kit's";
  EXPECT_EQ(ReadText("Menu Canvas/Bike Select Panel/Info/Name"), "Urbana 110");
  EXPECT_FALSE(Shown("Menu Canvas/Bike Select Panel/Sell"));
}

TEST_F(GarageTest, ChoosingABikeIsWrittenWhenTheHubLoadsALevelNotBefore) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  Own({"bike", "kp125t"}, 0);
  // Stores index 0 as the baseline, so the restart below has a known choice to fall back to.
  Save()->Save();
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  ASSERT_TRUE(TapOwnedBike("kp125t"));
  Frames(1);
  EXPECT_EQ(Record().SelectedBike, 1);
  RestartFromSave();
  ASSERT_TRUE(AtHub());
  EXPECT_EQ(Record().SelectedBike, 0) << "only marked: a restart forgets it";
  EXPECT_EQ(Row(), (V{"bike", "kp125t"}));

  // The same choice as before, but this time followed by a ride, which loads a level and so writes
  // the marked record.
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  ASSERT_TRUE(TapOwnedBike("kp125t"));
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Back"));
  Frames(2);
  EXPECT_EQ(Row(), (V{"kp125t", "bike"})) << "the row follows the choice";
  ASSERT_TRUE(RideIntoTheCity());
  EXPECT_EQ(RiddenBike()->NameCode, "kp125t");
  RestartFromSave();
  ASSERT_TRUE(AtHub());
  EXPECT_EQ(Record().SelectedBike, 1);
}

TEST_F(GarageTest, ABikeBoughtInTheDealershipIsInTheRowIsRiddenAndAllOfItSurvivesARestart) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  // One below the 12,000 that sport300 costs, to test the edge of the price check.
  Record().SoftCurrency = 11999;
  ASSERT_TRUE(OpenDealership());
  EXPECT_EQ(ReadText("Dealership Canvas/Top Bar/Money"), "11999");
  EXPECT_EQ(ReadText("Dealership Canvas/Info/Name"), "Urbana 110");
  EXPECT_FALSE(Shown("Dealership Canvas/Buy"));

  // One short: no buy button.
  ASSERT_TRUE(Press("Dealership Canvas/Bikes/View/Content/sport300"));
  Frames(1);
  EXPECT_EQ(ReadText("Dealership Canvas/Info/Name"), "Veloce 300 R");
  EXPECT_EQ(ReadText("Dealership Canvas/Bikes/View/Content/sport300/Price"), "12,000");
  EXPECT_FALSE(Shown("Dealership Canvas/Buy"));
  EXPECT_TRUE(Shown("Dealership Canvas/No Cash"));

  // Exactly the price: bought, selected, paid, presented.
  Record().SoftCurrency = 12000;
  // The record was changed directly, so the entry is pressed again to have its price compared with
  // the new balance.
  ASSERT_TRUE(Press("Dealership Canvas/Bikes/View/Content/sport300"));
  Frames(1);
  EXPECT_FALSE(Shown("Dealership Canvas/No Cash"));
  ASSERT_TRUE(Press("Dealership Canvas/Buy"));
  Frames(1);
  EXPECT_EQ(Owned(), (V{"bike", "sport300"}));
  // The bought bike is appended to the list and selected there, at index 1; its price moves from
  // the balance, now 0, to the spent counter.
  EXPECT_EQ(Record().SelectedBike, 1);
  EXPECT_EQ(Record().SoftCurrency, 0);
  EXPECT_EQ(Record().SoftCurrencySpent, 12000u);
  EXPECT_EQ(ReadText("Dealership Canvas/Top Bar/Money"), "0");
  EXPECT_FALSE(Shown("Dealership Canvas/Bikes")) << "the presentation has the screen";
  // The presentation hides the list for a while. Waiting for the list to return, with 900 as the
  // upper bound, spares the test a fixed duration.
  ASSERT_TRUE(RunUntil([] { return Shown("Dealership Canvas/Bikes"); }, 900));
  // A balance of 0 could not pay for the bike, but it is owned now, so neither the button nor the
  // notice applies.
  EXPECT_FALSE(Shown("Dealership Canvas/Buy"));
  EXPECT_FALSE(Shown("Dealership Canvas/No Cash"));

  // The garage: first in the row, selected in bike selection.
  ASSERT_TRUE(BackToHub());
  EXPECT_EQ(Row(), (V{"sport300", "bike"}));
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Bikes"));
  Frames(2);
  EXPECT_EQ(SelectionButtons(), 2);
  // Sell the old bike; the new one is then the first and the selected one.
  ASSERT_TRUE(TapOwnedBike("bike"));
  Frames(1);
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell"));
  Frames(1);
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Sell Panel/Box/Sell"));
  Frames(1);
  EXPECT_EQ(Owned(), V{"sport300"});
  // The 0 left after the purchase plus 250 for the old bike.
  EXPECT_EQ(Record().SoftCurrency, 250);
  ASSERT_TRUE(TapOwnedBike("sport300"));
  ASSERT_TRUE(Press("Menu Canvas/Bike Select Panel/Back"));
  Frames(2);
  EXPECT_EQ(Row(), V{"sport300"});

  // Ride it in the city: out of the house on it.
  ASSERT_TRUE(RideIntoTheCity());
  Frames(30);
  ASSERT_NE(RiddenBike(), nullptr);
  EXPECT_EQ(RiddenBike()->NameCode, "sport300");
  // A second and a half at full throttle; the low bar of 5 km/h only asks that the bought bike
  // really drives.
  Ride(1.5f, [](BikeInput& in) { in.Throttle = 1; });
  EXPECT_GT(RiddenBike()->CurrentAirSpeedKph(), 5.f);

  RestartFromSave();
  ASSERT_TRUE(AtHub());
  EXPECT_EQ(Owned(), V{"sport300"});
  // The bike was bought at index 1 and moved to 0 when the old one was sold. The spent counter
  // keeps its 12000, since a sale does not take back what was spent.
  EXPECT_EQ(Record().SelectedBike, 0);
  EXPECT_EQ(Record().SoftCurrency, 250);
  EXPECT_EQ(Record().SoftCurrencySpent, 12000u);
  EXPECT_EQ(Row(), V{"sport300"});
}

}  // namespace
