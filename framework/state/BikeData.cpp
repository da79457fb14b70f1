/*
 * Converts bikes, paint surfaces and the whole bike catalogue between JSON and their structs, and
 * finds a bike by its id. The from_json functions fill a local that starts with the struct's
 * defaults and assign it to the output as the last step, so an exception partway leaves the
 * caller's object as it was. Load hands the catalogue type to AssetJson, and the catalogue's
 * from_json passes its list on to ReadEntries, which works bike by bike.
 */
#include "framework/state/BikeData.h"

#include <stdexcept>

#include "framework/state/AssetJson.h"

namespace Game::Scriptables {

using AssetJson::ReadUnlessNull;

void from_json(const nlohmann::json& j, BikeData& d) {
  BikeData v;
  ReadUnlessNull(j, "DealershipModel", v.DealershipModel);
  ReadUnlessNull(j, "CustomizationModel", v.CustomizationModel);
  ReadUnlessNull(j, "GameplayModel", v.GameplayModel);
  ReadUnlessNull(j, "BikeId", v.BikeId);
  ReadUnlessNull(j, "Name", v.Name);
  ReadUnlessNull(j, "LogoPath", v.LogoPath);
  ReadUnlessNull(j, "Power", v.Power);
  ReadUnlessNull(j, "Torque", v.Torque);
  ReadUnlessNull(j, "Accel", v.Accel);
  ReadUnlessNull(j, "TopSpeed", v.TopSpeed);
  ReadUnlessNull(j, "Icon", v.Icon);
  ReadUnlessNull(j, "PlayerInventoryWeight", v.PlayerInventoryWeight);
  ReadUnlessNull(j, "CanSell", v.CanSell);
  ReadUnlessNull(j, "IsPartOfKit", v.IsPartOfKit);
  ReadUnlessNull(j, "LockedByDefault", v.LockedByDefault);
  ReadUnlessNull(j, "UnlockLevel", v.UnlockLevel);
  ReadUnlessNull(j, "BikeXpMultiplier", v.BikeXpMultiplier);
  ReadUnlessNull(j, "AvailablePoses", v.AvailablePoses);
  ReadUnlessNull(j, "Price", v.Price);
  ReadUnlessNull(j, "SellPrice", v.SellPrice);
  d = std::move(v);
}

void to_json(nlohmann::json& j, const BikeData& d) {
  // The keys match those from_json reads, name for name; a field added on one side needs its line
  // on the other, or it is lost between writing and reading.
  j = nlohmann::ordered_json{{"DealershipModel", d.DealershipModel},
                             {"CustomizationModel", d.CustomizationModel},
                             {"GameplayModel", d.GameplayModel},
                             {"BikeId", d.BikeId},
                             {"Name", d.Name},
                             {"LogoPath", d.LogoPath},
                             {"Power", d.Power},
                             {"Torque", d.Torque},
                             {"Accel", d.Accel},
                             {"TopSpeed", d.TopSpeed},
                             {"Icon", d.Icon},
                             {"PlayerInventoryWeight", d.PlayerInventoryWeight},
                             {"CanSell", d.CanSell},
                             {"IsPartOfKit", d.IsPartOfKit},
                             {"LockedByDefault", d.LockedByDefault},
                             {"UnlockLevel", d.UnlockLevel},
                             {"BikeXpMultiplier", d.BikeXpMultiplier},
                             {"AvailablePoses", d.AvailablePoses},
                             {"Price", nlohmann::json(d.Price)},
                             {"SellPrice", nlohmann::json(d.SellPrice)}};
}

void from_json(const nlohmann::json& j, BikePaintData& d) {
  BikePaintData v;
  ReadUnlessNull(j, "Smoothness", v.Smoothness);
  ReadUnlessNull(j, "Metallic", v.Metallic);
  ReadUnlessNull(j, "MetalnessFactor", v.MetalnessFactor);
  ReadUnlessNull(j, "ShadownessFactor", v.ShadownessFactor);
  d = v;
}

void to_json(nlohmann::json& j, const BikePaintData& d) {
  j = {{"Smoothness", d.Smoothness},
       {"Metallic", d.Metallic},
       {"MetalnessFactor", d.MetalnessFactor},
       {"ShadownessFactor", d.ShadownessFactor}};
}

void from_json(const nlohmann::json& j, BikeDataCatalogue& catalogue) {
  BikeDataCatalogue v;
  // The "Data" list is fetched before any entry is read, and an error there leaves through this
  // function with catalogue untouched.
  v.Data = AssetJson::ReadEntries<BikeData>(
      AssetJson::ListAt(j, "Data", "Data of the bike catalogue must be a list"), "[Bike Catalogue] Entry", "skipped",
      AssetJson::BadEntry::Skip, [](const BikeData& bike) {
        // Throwing makes a bike without an id count as a bad entry. For example {"Name": "X"}
        // reads without error but leaves BikeId empty, and is then dropped by this check.
        if (bike.BikeId.empty()) throw std::invalid_argument("it has no BikeId");
      });
  catalogue = std::move(v);
}

void to_json(nlohmann::json& j, const BikeDataCatalogue& catalogue) { j = {{"Data", catalogue.Data}}; }

// The result points into Data itself, so it holds only while the catalogue lives and Data is not
// changed. The scan is linear and the comparison exact, including case.
const BikeData* BikeDataCatalogue::Find(const std::string& bikeId) const {
  for (auto& bike : Data)
    if (bike.BikeId == bikeId) return &bike;
  return nullptr;
}

// The catalogue is shared as const; a caller that keeps a pointer from Find must also keep this
// shared_ptr.
std::shared_ptr<const BikeDataCatalogue> BikeDataCatalogue::Load(const std::string& path) {
  return AssetJson::LoadOrEmpty<BikeDataCatalogue>(path, "[Bike Catalogue]", "no bikes are known");
}

}  // namespace Game::Scriptables
