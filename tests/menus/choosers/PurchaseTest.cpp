// Paying for riders and helmets out of the record.
#include <gtest/gtest.h>

#include "menus/choosers/Purchase.h"

namespace {

using Game::Menus::CanAfford;
using Game::Menus::Pay;

// Both purchases run on one record, so each must leave the other currency alone: 2000 - 1500
// leaves 500 soft, then a price of exactly 30 empties the hard balance.
TEST(Purchase, PaysFromTheRightCurrencyAndCountsWhatWasSpent) {
  Code::MainMenu::LocalData record;
  record.SoftCurrency = 2000;
  record.HardCurrency = 30;
  EXPECT_TRUE(Pay(record, {Currency::Soft, 1500}));
  EXPECT_EQ(record.SoftCurrency, 500);
  EXPECT_EQ(record.SoftCurrencySpent, 1500u);
  EXPECT_EQ(record.HardCurrency, 30);
  EXPECT_TRUE(Pay(record, {Currency::Hard, 30}));
  EXPECT_EQ(record.HardCurrency, 0);
  EXPECT_EQ(record.HardCurrencySpent, 30u);
  // Too dear: nothing changes.
  EXPECT_FALSE(CanAfford(record, {Currency::Soft, 501}));
  // One more than the 500 left is enough to refuse.
  EXPECT_FALSE(Pay(record, {Currency::Soft, 501}));
  EXPECT_EQ(record.SoftCurrency, 500);
}

// A price below zero counts as 0: Pay succeeds, but neither adds 40 to the balance nor moves the
// spent counter.
TEST(Purchase, ANegativePriceIsFree) {
  Code::MainMenu::LocalData record;
  record.SoftCurrency = 10;
  EXPECT_EQ(Game::Menus::PriceText({Currency::Soft, -40}), "0");
  EXPECT_TRUE(Pay(record, {Currency::Soft, -40}));
  EXPECT_EQ(record.SoftCurrency, 10);
  EXPECT_EQ(record.SoftCurrencySpent, 0u);
}

}  // namespace
