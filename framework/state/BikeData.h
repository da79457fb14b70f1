// The bike catalogue: one BikeData per bike model the game knows, read-only at run
// time, loaded once from the data asset "Bike Data Catalogue" and looked up by
// BikeId (the first entry with that exact id). A saved bike refers to its entry only
// through that id; the new player's bike is "bike".
//
// Template fields name the prefabs that content/ registers; AvailablePoses names the
// trick-pose assets the bike offers, in the order of the saved pose slots; Icon is a
// sprite name and LogoPath the resource path of the brand logo.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/util/CurrencyValue.h"

namespace Game::Scriptables {

struct BikeData {
  std::string DealershipModel;     // display model in the dealership
  std::string CustomizationModel;  // garage row, bike preview, customization scene
  std::string GameplayModel;       // the rideable bike spawned in a level
  std::string BikeId;
  std::string Name;
  std::string LogoPath;
  int Power = 0;       // "HP"
  float Torque = 0;    // "Kgfm"
  std::string Accel;   // seconds, as display text
  int TopSpeed = 0;    // "Km/h"
  std::string Icon;
  int PlayerInventoryWeight = 1;  // garage slots; 0 or less takes none
  bool CanSell = true;
  bool IsPartOfKit = false;
  bool LockedByDefault = false;
  int UnlockLevel = 0;
  float BikeXpMultiplier = 1;
  std::vector<std::string> AvailablePoses;
  CurrencyValue Price;      // 0 or less shows as free
  CurrencyValue SellPrice;  // credited when sold
};

// A surface description carried by a buyable paint colour; nothing reads it.
struct BikePaintData {
  float Smoothness = 0;
  float Metallic = 0;
  float MetalnessFactor = 0;
  float ShadownessFactor = 0;
};

struct BikeDataCatalogue {
  static constexpr const char* kResourcePath = "catalogues/Bike Data Catalogue";

  std::vector<BikeData> Data;  // the dealership's order

  // The first entry whose BikeId equals bikeId, or null.
  const BikeData* Find(const std::string& bikeId) const;

  // The catalogue asset; an empty catalogue (logged) when it cannot be read.
  static std::shared_ptr<const BikeDataCatalogue> Load(const std::string& path = kResourcePath);
};

// Missing fields keep their defaults; a field of the wrong type is an error.
void from_json(const nlohmann::json& j, BikeData& data);
void to_json(nlohmann::json& j, const BikeData& data);
void from_json(const nlohmann::json& j, BikePaintData& data);
void to_json(nlohmann::json& j, const BikePaintData& data);
// An entry that cannot be read (or has no BikeId) is logged and skipped.
void from_json(const nlohmann::json& j, BikeDataCatalogue& catalogue);
void to_json(nlohmann::json& j, const BikeDataCatalogue& catalogue);

}  // namespace Game::Scriptables
