// Paying for a rider or a helmet out of the save record: the price comes off the balance
// of its currency (SoftCurrency for money, HardCurrency for diamonds) and is added to
// SoftCurrencySpent or HardCurrencySpent. A negative price counts as free.
#pragma once
#include <cstdint>
#include <string>

#include "framework/state/LocalData.h"
#include "framework/util/CurrencyValue.h"

namespace Game::Menus {

// The price's value, never below 0.
int32_t PriceOf(const CurrencyValue& price);
// The record's balance in the price's currency.
int64_t BalanceFor(const Code::MainMenu::LocalData& record, const CurrencyValue& price);
bool CanAfford(const Code::MainMenu::LocalData& record, const CurrencyValue& price);
// Takes the price off the record; false (nothing paid) when it cannot be afforded.
bool Pay(Code::MainMenu::LocalData& record, const CurrencyValue& price);
// The price as its tag shows it: the value as a plain integer.
std::string PriceText(const CurrencyValue& price);

}  // namespace Game::Menus
