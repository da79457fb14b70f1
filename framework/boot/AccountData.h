// The cloud document of an account: the display name, the e-mail, the save record's
// JSON text and a few of its numbers repeated as document fields (for looking at
// accounts without parsing the record). Field order is the document's field order.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/state/LocalData.h"

namespace Game::Systems::Boot {

struct AccountData {
  std::string accountName;
  std::string accountEmail;
  std::string data;          // the LocalData JSON text
  std::string currentLevel;  // decimal text
  std::string softCurrency;
  std::string hardCurrency;
  int32_t softCurrencySpent = 0;  // low 32 bits of the record's total
  int32_t hardCurrencySpent = 0;

  // The document for a record.
  static AccountData From(const std::string& name, const std::string& email, const Code::MainMenu::LocalData& record);
  nlohmann::ordered_json ToDocument() const;
  // Empty when the document does not have the fields' types (missing fields stay empty).
  static std::optional<AccountData> FromDocument(const nlohmann::ordered_json& document, std::string* error = nullptr);

  bool operator==(const AccountData&) const = default;
};

// The low 32 bits of a total, as the document's int32 fields carry it.
int32_t LowBits(uint64_t total);

}  // namespace Game::Systems::Boot
