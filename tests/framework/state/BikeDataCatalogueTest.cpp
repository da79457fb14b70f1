/*
 * Checks the bike catalogue: the defaults of a record, the look-up by id, and the way to and from
 * JSON. Some tests load the authored asset, while the rules for duplicate and bad entries use
 * short texts written in place, so they do not depend on what the asset holds. Reading is
 * forgiving: a bad entry is logged and left out, and an asset that cannot be loaded gives an empty
 * catalogue.
 */
#include <gtest/gtest.h>

#include "framework/state/BikeData.h"
#include "framework/util/CurrencyValue.h"
#include "tests/support/EngineTest.h"

using Game::Scriptables::BikeData;
using Game::Scriptables::BikeDataCatalogue;

namespace {

class BikeDataCatalogueTest : public testing_support::EngineTest {};

// An entry that leaves a member out keeps the value checked here, as "fine" does with its weight
// of 1 in the bad entry test below.
TEST_F(BikeDataCatalogueTest, DefaultsOfANewRecord) {
  CurrencyValue price;
  EXPECT_EQ(price.CurrencyType, Currency::Soft);
  EXPECT_EQ(price.Value, 0);
  BikeData bike;
  EXPECT_EQ(bike.PlayerInventoryWeight, 1);
  EXPECT_TRUE(bike.CanSell);
  EXPECT_EQ(bike.BikeXpMultiplier, 1.f);
  EXPECT_FALSE(bike.IsPartOfKit);
  EXPECT_FALSE(bike.LockedByDefault);
}

TEST_F(BikeDataCatalogueTest, TheAuthoredCatalogueCoversEveryKindOfEntry) {
  auto catalogue = BikeDataCatalogue::Load();
  EXPECT_EQ(CountLogged(engine::LogType::Error), 0);
  const BikeData* starter = catalogue->Find("bike");
  const BikeData* promo = catalogue->Find("kp125t");
  // Stops the test if either bike is absent, since starter is dereferenced next.
  ASSERT_TRUE(starter && promo);
  EXPECT_FALSE(starter->GameplayModel.empty());
  // Each flag is gathered over the whole list, so one matching entry is enough. Editing the asset
  // so that the last entry of a kind goes, such as the only one with weight 0, fails the test.
  bool soft = false, hard = false, locked = false, weightless = false, kit = false, unsellable = false;
  for (const auto& b : catalogue->Data) {
    soft |= b.Price.CurrencyType == Currency::Soft && b.Price.Value > 0;
    hard |= b.Price.CurrencyType == Currency::Hard && b.Price.Value > 0;
    locked |= b.LockedByDefault && b.UnlockLevel > 0;
    weightless |= b.PlayerInventoryWeight == 0;
    kit |= b.IsPartOfKit;
    unsellable |= !b.CanSell;
  }
  EXPECT_TRUE(soft && hard && locked && weightless && kit && unsellable);
}

// Case and spaces count, so "X" is another bike and "x " is none. An unknown id gives a null
// pointer, which callers have to check.
TEST_F(BikeDataCatalogueTest, LookUpIsExactAndTheEarlierDuplicateWins) {
  auto catalogue = nlohmann::json::parse(R"({"Data": [
    {"BikeId": "x", "Name": "first"}, {"BikeId": "x", "Name": "second"}, {"BikeId": "X", "Name": "upper"}]})")
                       .get<BikeDataCatalogue>();
  EXPECT_EQ(catalogue.Find("x")->Name, "first");
  EXPECT_EQ(catalogue.Find("X")->Name, "upper");
  EXPECT_EQ(catalogue.Find("x "), nullptr);
  EXPECT_EQ(catalogue.Find("missing"), nullptr);
}

TEST_F(BikeDataCatalogueTest, ABadEntryIsSkippedAndTheRestKept) {
  auto catalogue = nlohmann::json::parse(R"({"Data": [
    {"BikeId": "ok", "Price": {"CurrencyType": 1, "Value": 40}},
    {"BikeId": "bad", "Power": "lots"},
    {"Name": "no id"},
    {"BikeId": "odd", "Price": {"CurrencyType": 7, "Value": 1}},
    {"BikeId": "fine"}]})")
                       .get<BikeDataCatalogue>();
  // Of the five entries only those at 0 and 4 survive: the others have a text for a number, no id,
  // and a currency type of 7. "fine" therefore moves from place 4 to place 1, while the log lines
  // below count from zero in the source list.
  ASSERT_EQ(catalogue.Data.size(), 2u);
  EXPECT_EQ(catalogue.Data[0].Price, (CurrencyValue{Currency::Hard, 40}));
  EXPECT_EQ(catalogue.Data[1].BikeId, "fine");
  EXPECT_EQ(catalogue.Data[1].PlayerInventoryWeight, 1);
  EXPECT_TRUE(LogContains("[Bike Catalogue] Entry 1 skipped"));
  EXPECT_TRUE(LogContains("[Bike Catalogue] Entry 3 skipped"));
  // The error names the member that is wrong, the way down to it.
  EXPECT_TRUE(LogContains("Power: [json.exception.type_error.302] type must be number, but is string"));
  ClearLog();
  auto nested = nlohmann::json::parse(R"({"Data": [{"BikeId": "deep", "Price": {"Value": "forty"}}]})")
                    .get<BikeDataCatalogue>();
  // An error deep inside an entry rejects all of it; the bike is not kept with a default price.
  EXPECT_TRUE(nested.Data.empty());
  EXPECT_TRUE(LogContains("Price: Value of a CurrencyValue must be a whole number"));
}

TEST_F(BikeDataCatalogueTest, AMissingAssetGivesAnEmptyCatalogueAndAnError) {
  auto catalogue = BikeDataCatalogue::Load("catalogues/No Such Catalogue");
  // The pointer is valid even after a failed load, so Data can be read without a null check.
  EXPECT_TRUE(catalogue->Data.empty());
  EXPECT_TRUE(LogContains("[Bike Catalogue] Could not load"));
}

TEST_F(BikeDataCatalogueTest, EntriesRoundTripThroughJson) {
  auto catalogue = BikeDataCatalogue::Load();
  nlohmann::json j = *catalogue;
  auto again = j.get<BikeDataCatalogue>();
  ASSERT_EQ(again.Data.size(), catalogue->Data.size());
  // The comparison is made on the JSON, so whatever the writer puts out has to be accepted by the
  // reader and written again unchanged. The size check before it catches entries skipped on the
  // way.
  EXPECT_EQ(nlohmann::json(again), j);
}

}  // namespace
