// The houses the player can own, read-only at run time, loaded once from the data
// asset "Player House Catalogue". A house's index in Houses is the number the save
// record keeps in LastEnteredHouseIndex and OwnedHouses; house 0 is the starter home.
// SceneReference is the path of the house scene (the hub); HouseImage a sprite name.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "framework/util/CurrencyValue.h"

namespace Code::Housing {

struct House {
  std::string SceneReference;
  std::string Name;         // localization key
  std::string Description;  // localization key
  int MaxBikeAddCount = 0;  // garage places the house adds
  std::string HouseImage;
  bool IsCarousel = false;
  CurrencyValue Price;
  engine::Vec3 SpawnPosition;  // where free riding starts from this house
};

// A house's display data, as the world map hands it to its panels.
struct HouseInfoDTO {
  std::string Name;
  std::string Description;
  int MaxBikeAddCount = 0;
  std::string HouseImage;
  bool IsCarousel = false;
  CurrencyValue Price;

  static HouseInfoDTO From(const House& house);
};

struct PlayerHouseCatalogue {
  static constexpr const char* kResourcePath = "catalogues/Player House Catalogue";

  std::vector<House> Houses;

  // The catalogue asset; an empty catalogue (logged) when it cannot be read.
  static std::shared_ptr<PlayerHouseCatalogue> Load(const std::string& path = kResourcePath);
};

// Missing fields keep their defaults; a field of the wrong type is an error.
void from_json(const nlohmann::json& j, House& house);
// A house that cannot be read is logged and kept as a default house, so the indices
// of the houses after it stay those of the saved records.
void from_json(const nlohmann::json& j, PlayerHouseCatalogue& catalogue);

}  // namespace Code::Housing
