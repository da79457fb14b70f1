#include "framework/state/BikeData.h"

#include "engine/core/Resources.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Scriptables {

using taConsole::ConsoleLog;

namespace {
template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) field = it->get<T>();
}
}  // namespace

void from_json(const nlohmann::json& j, BikeData& d) {
  BikeData v;
  Read(j, "DealershipModel", v.DealershipModel);
  Read(j, "CustomizationModel", v.CustomizationModel);
  Read(j, "GameplayModel", v.GameplayModel);
  Read(j, "BikeId", v.BikeId);
  Read(j, "Name", v.Name);
  Read(j, "LogoPath", v.LogoPath);
  Read(j, "Power", v.Power);
  Read(j, "Torque", v.Torque);
  Read(j, "Accel", v.Accel);
  Read(j, "TopSpeed", v.TopSpeed);
  Read(j, "Icon", v.Icon);
  Read(j, "PlayerInventoryWeight", v.PlayerInventoryWeight);
  Read(j, "CanSell", v.CanSell);
  Read(j, "IsPartOfKit", v.IsPartOfKit);
  Read(j, "LockedByDefault", v.LockedByDefault);
  Read(j, "UnlockLevel", v.UnlockLevel);
  Read(j, "BikeXpMultiplier", v.BikeXpMultiplier);
  Read(j, "AvailablePoses", v.AvailablePoses);
  Read(j, "Price", v.Price);
  Read(j, "SellPrice", v.SellPrice);
  d = std::move(v);
}

void to_json(nlohmann::json& j, const BikeData& d) {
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
  Read(j, "Smoothness", v.Smoothness);
  Read(j, "Metallic", v.Metallic);
  Read(j, "MetalnessFactor", v.MetalnessFactor);
  Read(j, "ShadownessFactor", v.ShadownessFactor);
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
  const nlohmann::json& data = j.at("Data");
  if (!data.is_array()) throw std::invalid_argument("Data of the bike catalogue must be a list");
  for (size_t i = 0; i < data.size(); ++i) {
    try {
      BikeData bike = data[i].get<BikeData>();
      if (bike.BikeId.empty()) throw std::invalid_argument("it has no BikeId");
      v.Data.push_back(std::move(bike));
    } catch (const std::exception& e) {
      ConsoleLog::Log("[Bike Catalogue] Entry " + std::to_string(i) + " skipped: " + e.what(),
                      ConsoleLog::LogType::Error);
    }
  }
  catalogue = std::move(v);
}

void to_json(nlohmann::json& j, const BikeDataCatalogue& catalogue) { j = {{"Data", catalogue.Data}}; }

const BikeData* BikeDataCatalogue::Find(const std::string& bikeId) const {
  for (auto& bike : Data)
    if (bike.BikeId == bikeId) return &bike;
  return nullptr;
}

std::shared_ptr<const BikeDataCatalogue> BikeDataCatalogue::Load(const std::string& path) {
  auto loaded = engine::Resources::Load<BikeDataCatalogue>(path);
  if (!loaded) {
    ConsoleLog::Log("[Bike Catalogue] Could not load '" + path + "': no bikes are known", ConsoleLog::LogType::Error);
    return std::make_shared<const BikeDataCatalogue>();
  }
  return std::make_shared<const BikeDataCatalogue>(std::move(*loaded));
}

}  // namespace Game::Scriptables
