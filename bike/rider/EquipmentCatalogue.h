// The rider equipment (helmets) the game knows, read-only at run time, loaded from the
// data asset "Equipment Catalogue" and looked up by EquipmentId, the number a saved
// rider keeps in Helmet. EquipmentModel names the helmet's prefab; empty: no model.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/util/CurrencyValue.h"

namespace Game::Scriptables {

struct EquipmentData {
  std::string Icon;
  int EquipmentId = 0;
  int Rarity = 0;
  std::string EquipmentModel;
  CurrencyValue Price;
  bool HideIfNotBought = false;
  bool IsPartOfKit = false;
};

struct EquipmentCatalogue {
  static constexpr const char* kResourcePath = "catalogues/Equipment Catalogue";

  std::vector<EquipmentData> Equipments;

  // The first entry with that id, or null.
  const EquipmentData* Find(int equipmentId) const;

  // The catalogue asset; an empty catalogue (logged) when it cannot be read.
  static std::shared_ptr<const EquipmentCatalogue> Load(const std::string& path = kResourcePath);
};

// Missing fields keep their defaults; a field of the wrong type is an error.
void from_json(const nlohmann::json& j, EquipmentData& data);
// An entry that cannot be read is logged and skipped.
void from_json(const nlohmann::json& j, EquipmentCatalogue& catalogue);

}  // namespace Game::Scriptables
