/*
 * Converts a CurrencyValue to and from JSON, checking both fields on the way in.
 */
#include "framework/util/CurrencyValue.h"

#include <stdexcept>
#include <string>

void from_json(const nlohmann::json& j, CurrencyValue& value) {
  // Read into a local first, so an exception leaves the caller's value untouched; an absent key
  // keeps its default.
  CurrencyValue v;
  if (auto it = j.find("CurrencyType"); it != j.end()) {
    int type = it->get<int>();
    if (type != 0 && type != 1) throw std::invalid_argument("CurrencyType must be 0 (Soft) or 1 (Hard), got " + std::to_string(type));
    v.CurrencyType = static_cast<Currency>(type);
  }
  if (auto it = j.find("Value"); it != j.end()) {
    // Checked before get<int>, which would cut 2.5 down to 2 without an error.
    if (!it->is_number_integer()) throw std::invalid_argument("Value of a CurrencyValue must be a whole number");
    v.Value = it->get<int>();
  }
  value = v;
}

void to_json(nlohmann::json& j, const CurrencyValue& value) {
  j = {{"CurrencyType", static_cast<int>(value.CurrencyType)}, {"Value", value.Value}};
}
