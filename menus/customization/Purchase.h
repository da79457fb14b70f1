// Paying for workshop items straight from the save record: the price leaves the
// balance of its currency and joins that currency's spent counter. A negative price or
// one the balance does not cover is refused and changes nothing.
#pragma once
#include "framework/state/LocalData.h"
#include "framework/util/CurrencyValue.h"

namespace Code::Customization {

// The balance of the price's currency covers it (a negative price never does).
bool CanAfford(const Code::MainMenu::LocalData& data, const CurrencyValue& price);
// Takes the price from the balance and adds it to the spent counter; false (logged,
// nothing changed) when the price is negative or not affordable.
bool Pay(Code::MainMenu::LocalData& data, const CurrencyValue& price, const char* what);

}  // namespace Code::Customization
