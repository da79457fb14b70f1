/*
 * Checks prices against the save record's balances and pays them; CanAfford and Pay both go
 * through PriceOf, so they agree on what an item costs.
 */
#include "menus/choosers/Purchase.h"

#include <algorithm>

namespace Game::Menus {

int32_t PriceOf(const CurrencyValue& price) { return std::max(0, price.Value); }

int64_t BalanceFor(const Code::MainMenu::LocalData& record, const CurrencyValue& price) {
  return price.CurrencyType == Currency::Hard ? record.HardCurrency : record.SoftCurrency;
}

bool CanAfford(const Code::MainMenu::LocalData& record, const CurrencyValue& price) {
  return BalanceFor(record, price) >= PriceOf(price);
}

bool Pay(Code::MainMenu::LocalData& record, const CurrencyValue& price) {
  if (!CanAfford(record, price)) return false;
  // PriceOf never returns a negative value, so the casts below cannot wrap and a price of -20
  // leaves the balance and the spent total unchanged.
  const int32_t value = PriceOf(price);
  if (price.CurrencyType == Currency::Hard) {
    record.HardCurrency -= value;
    record.HardCurrencySpent += static_cast<uint64_t>(value);
  } else {
    record.SoftCurrency -= value;
    record.SoftCurrencySpent += static_cast<uint64_t>(value);
  }
  return true;
}

std::string PriceText(const CurrencyValue& price) { return std::to_string(PriceOf(price)); }

}  // namespace Game::Menus
