/*
 * Converts a part's data asset from and to JSON, using the same member names both ways so that
 * written data can be read back.
 */
#include "bike/customization/CustomizablePartData.h"

#include "framework/state/AssetJson.h"

namespace Code::Customization {

using AssetJson::Read;

void from_json(const nlohmann::json& j, CustomizablePartData& data) {
  // Everything is read into a local value that is moved into data at the end, so an exception on
  // the way leaves the caller's object unchanged.
  CustomizablePartData v;
  // The category travels as its integer, with the default loaded first so that an absent
  // "PartType" leaves it at Mirror.
  int partType = static_cast<int>(v.PartType);
  Read(j, "PartType", partType);
  v.PartType = static_cast<BikePart>(partType);
  Read(j, "PartId", v.PartId);
  Read(j, "DisplayName", v.DisplayName);
  Read(j, "Rarity", v.Rarity);
  Read(j, "Icon", v.Icon);
  Read(j, "DefaultState", v.DefaultState);
  Read(j, "Bought", v.Bought);
  Read(j, "HideIfNotBought", v.HideIfNotBought);
  Read(j, "IsStoreBought", v.IsStoreBought);
  Read(j, "StorePartId", v.StorePartId);
  Read(j, "Price", v.Price);
  data = std::move(v);
}

// Every field is written, even at its default value. A new field needs a line here and in
// from_json, or it is lost on a save and load.
void to_json(nlohmann::json& j, const CustomizablePartData& data) {
  j = nlohmann::json{{"PartType", static_cast<int>(data.PartType)},
                     {"PartId", data.PartId},
                     {"DisplayName", data.DisplayName},
                     {"Rarity", data.Rarity},
                     {"Icon", data.Icon},
                     {"DefaultState", data.DefaultState},
                     {"Bought", data.Bought},
                     {"HideIfNotBought", data.HideIfNotBought},
                     {"IsStoreBought", data.IsStoreBought},
                     {"StorePartId", data.StorePartId},
                     {"Price", data.Price}};
}

}  // namespace Code::Customization
