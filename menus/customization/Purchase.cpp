/*
 * Checks a price against the matching balance and books the payment in the record in memory;
 * writing the record out is left to the caller.
 */
#include "menus/customization/Purchase.h"

#include <string>

#include "framework/console/ConsoleLog.h"

namespace Code::Customization {

using taConsole::ConsoleLog;

bool CanAfford(const Code::MainMenu::LocalData& data, const CurrencyValue& price) {
  // Subtracting a negative price would add money to the balance.
  if (price.Value < 0) return false;
  switch (price.CurrencyType) {
    case Currency::Soft: return data.SoftCurrency >= price.Value;
    case Currency::Hard: return data.HardCurrency >= price.Value;
  }
  return false;
}

bool Pay(Code::MainMenu::LocalData& data, const CurrencyValue& price, const char* what) {
  if (!CanAfford(data, price)) {
    ConsoleLog::Log(std::string("[Customization] Refused to buy ") + what + ": price " + std::to_string(price.Value) +
                        " is negative or more than the balance",
                    ConsoleLog::LogType::Warning);
    return false;
  }
  // CanAfford has ruled out negative values, so the cast keeps the amount: a price of 300 on a
  // balance of 500 leaves 200 and adds 300 to the spent counter.
  const auto value = static_cast<uint64_t>(price.Value);
  if (price.CurrencyType == Currency::Soft) {
    data.SoftCurrency -= price.Value;
    data.SoftCurrencySpent += value;
  } else {
    data.HardCurrency -= price.Value;
    data.HardCurrencySpent += value;
  }
  return true;
}

}  // namespace Code::Customization
