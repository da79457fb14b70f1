// Paying for workshop items from the save record: the balance of the price's currency,
// its spent counter, and the prices that are refused.
#include <gtest/gtest.h>

#include "menus/customization/Purchase.h"

namespace {

using Code::Customization::CanAfford;
using Code::Customization::Pay;

// Each row starts from a fresh record of 1000 soft and 50 hard and gives the price, whether it is
// paid, and both balances and counters afterwards. Prices equal to the balance are paid, one above
// is refused, and 0 is paid without changing anything. Negative prices are refused here.
TEST(Purchase, PaysFromTheRightBalanceAndRefusesNegativeOrUnaffordablePrices) {
  struct Case {
    CurrencyValue price;
    bool paid;
    int soft, hard;
    uint64_t softSpent, hardSpent;
  };
  const Case cases[] = {
      {{Currency::Soft, 300}, true, 700, 50, 300, 0},   {{Currency::Hard, 50}, true, 1000, 0, 0, 50},
      {{Currency::Soft, 1000}, true, 0, 50, 1000, 0},   {{Currency::Soft, 1001}, false, 1000, 50, 0, 0},
      {{Currency::Hard, 51}, false, 1000, 50, 0, 0},    {{Currency::Soft, -5}, false, 1000, 50, 0, 0},
      {{Currency::Hard, -1}, false, 1000, 50, 0, 0},    {{Currency::Soft, 0}, true, 1000, 50, 0, 0},
  };
  for (const Case& c : cases) {
    Code::MainMenu::LocalData data;
    data.SoftCurrency = 1000;
    data.HardCurrency = 50;
    // Names the currency and amount in any failure below, since all rows share the same
    // expectations.
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.price.CurrencyType) << " " << c.price.Value);
    EXPECT_EQ(CanAfford(data, c.price), c.paid);
    EXPECT_EQ(Pay(data, c.price, "a test item"), c.paid);
    // Both currencies are checked in every row, so a charge to the wrong one shows up.
    EXPECT_EQ(data.SoftCurrency, c.soft);
    EXPECT_EQ(data.HardCurrency, c.hard);
    EXPECT_EQ(data.SoftCurrencySpent, c.softSpent);
    EXPECT_EQ(data.HardCurrencySpent, c.hardSpent);
  }
}

}  // namespace
