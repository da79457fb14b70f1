/*
 * Converts a save record to the flat AccountData, and that to and from the cloud document. The
 * whole record travels as text in data; the numbers beside it are copies, and FromDocument does
 * not compare them with that text. Reading stops at the first field that does not fit and returns
 * no partial result.
 */
#include "framework/boot/AccountData.h"

#include <cstdint>
#include <utility>

namespace Game::Systems::Boot {

// Keeps the total modulo 2^32 and reads it as signed: 5 stays 5, 4294967297 becomes 1 and
// 2147483648 becomes -2147483648. A large total can therefore show as negative.
int32_t LowBits(uint64_t total) { return static_cast<int32_t>(static_cast<uint32_t>(total & 0xffffffffu)); }

AccountData AccountData::From(const std::string& name, const std::string& email,
                              const Code::MainMenu::LocalData& record) {
  AccountData a;
  a.accountName = name;
  a.accountEmail = email;
  a.data = Code::MainMenu::ToJson(record);
  a.currentLevel = std::to_string(record.CurrentLevel);
  a.softCurrency = std::to_string(record.SoftCurrency);
  a.hardCurrency = std::to_string(record.HardCurrency);
  a.softCurrencySpent = LowBits(record.SoftCurrencySpent);
  a.hardCurrencySpent = LowBits(record.HardCurrencySpent);
  return a;
}

nlohmann::ordered_json AccountData::ToDocument() const {
  // ordered_json keeps insertion order, so the order of the assignments below is the document's
  // field order.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["accountName"] = accountName;
  j["accountEmail"] = accountEmail;
  j["data"] = data;
  j["currentLevel"] = currentLevel;
  j["softCurrency"] = softCurrency;
  j["hardCurrency"] = hardCurrency;
  j["softCurrencySpent"] = softCurrencySpent;
  j["hardCurrencySpent"] = hardCurrencySpent;
  return j;
}

std::optional<AccountData> AccountData::FromDocument(const nlohmann::ordered_json& doc, std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<AccountData> {
    if (error) *error = what;
    return std::nullopt;
  };
  if (!doc.is_object()) return fail("the document is not an object");
  AccountData a;
  for (auto [key, field] : {std::pair{"accountName", &a.accountName}, std::pair{"accountEmail", &a.accountEmail},
                            std::pair{"data", &a.data}, std::pair{"currentLevel", &a.currentLevel},
                            std::pair{"softCurrency", &a.softCurrency}, std::pair{"hardCurrency", &a.hardCurrency}}) {
    auto it = doc.find(key);
    // A missing field and a null one are treated alike: the member keeps its default.
    if (it == doc.end() || it->is_null()) continue;
    if (!it->is_string()) return fail(std::string(key) + " is not a string");
    *field = it->get<std::string>();
  }
  for (auto [key, field] : {std::pair{"softCurrencySpent", &a.softCurrencySpent},
                            std::pair{"hardCurrencySpent", &a.hardCurrencySpent}}) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) continue;
    // Accepts signed and unsigned integers; a number stored as floating point, such as 5.0, is
    // refused.
    if (!it->is_number_integer()) return fail(std::string(key) + " is not an integer");
    // Unsigned values are compared as uint64_t first. Read as int64_t, 18446744073709551615 would
    // become -1 and pass the range check.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                 : (it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX))
      return fail(std::string(key) + " is out of range");
    *field = static_cast<int32_t>(it->get<int64_t>());
  }
  return a;
}

}  // namespace Game::Systems::Boot
