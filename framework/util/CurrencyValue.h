// A price or an amount in one of the game's two currencies: Soft is money, Hard is
// diamonds. A new value is Soft 0. In data assets: {"CurrencyType": 0, "Value": 100}.
#pragma once
#include <nlohmann/json.hpp>

enum class Currency : int { Soft = 0, Hard = 1 };

struct CurrencyValue {
  Currency CurrencyType = Currency::Soft;
  int Value = 0;

  bool operator==(const CurrencyValue&) const = default;
};

// A currency other than 0 or 1, or a value that is not a whole number, is an error.
void from_json(const nlohmann::json& j, CurrencyValue& value);
void to_json(nlohmann::json& j, const CurrencyValue& value);
