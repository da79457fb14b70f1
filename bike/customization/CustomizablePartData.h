// The authored description of one optional part, as a data asset that a part object
// can copy its settings from or to. HideIfNotBought keeps a store part out of the
// part list until its StorePartId is owned.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "framework/util/CurrencyValue.h"
#include "bike/customization/BikePart.h"

namespace Code::Customization {

struct CustomizablePartData {
  BikePart PartType = BikePart::Mirror;
  int PartId = 0;
  std::string DisplayName;
  int Rarity = 0;
  std::string Icon;  // sprite name
  bool DefaultState = false;
  bool Bought = false;
  bool HideIfNotBought = false;
  bool IsStoreBought = false;
  std::string StorePartId;
  CurrencyValue Price;
};

// Missing members keep their defaults; a member of the wrong type is an error.
void from_json(const nlohmann::json& j, CustomizablePartData& data);
void to_json(nlohmann::json& j, const CustomizablePartData& data);

}  // namespace Code::Customization
