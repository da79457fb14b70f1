// The riders the game offers, read-only at run time, loaded from the data asset
// "catalogues/Rider Catalogue". Template names the rider's prefab (a humanoid carrying
// a VelkoRagdoll); the menus read the same list.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/util/CurrencyValue.h"

namespace Plugins::VelkoBike::Riders {

struct RiderData {
  std::string Id;        // "ch00", "ch02m", ...
  std::string Template;  // prefab name
  std::string Name;
  std::string Icon;
  CurrencyValue Price;
  int Rarity = 0;
  bool IsNewCharacter = false;
};

struct RiderCatalogue {
  static constexpr const char* kResourcePath = "catalogues/Rider Catalogue";

  std::vector<RiderData> Riders;

  // The first rider with that id, or null.
  const RiderData* Find(const std::string& id) const;

  // The catalogue asset; an empty catalogue (logged) when it cannot be read.
  static std::shared_ptr<const RiderCatalogue> Load(const std::string& path = kResourcePath);
};

void from_json(const nlohmann::json& j, RiderData& data);
// An entry that cannot be read is logged and skipped.
void from_json(const nlohmann::json& j, RiderCatalogue& catalogue);

}  // namespace Plugins::VelkoBike::Riders
