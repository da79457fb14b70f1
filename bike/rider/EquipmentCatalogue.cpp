/*
 * Reads the equipment list from JSON and finds entries in it by id. Both readers fill a local
 * value and move it out last, so an error halfway leaves the caller's object as it was.
 */
#include "bike/rider/EquipmentCatalogue.h"

#include "framework/state/AssetJson.h"

namespace Game::Scriptables {

using AssetJson::ReadUnlessNull;

// The pointer refers into Equipments, so it is valid only while this catalogue lives and its list
// is unchanged.
const EquipmentData* EquipmentCatalogue::Find(int equipmentId) const {
  for (const auto& e : Equipments)
    if (e.EquipmentId == equipmentId) return &e;
  return nullptr;
}

void from_json(const nlohmann::json& j, EquipmentData& data) {
  // Starting from a fresh value gives missing fields their defaults, not whatever data held
  // before.
  EquipmentData v;
  ReadUnlessNull(j, "Icon", v.Icon);
  ReadUnlessNull(j, "EquipmentId", v.EquipmentId);
  ReadUnlessNull(j, "Rarity", v.Rarity);
  ReadUnlessNull(j, "EquipmentModel", v.EquipmentModel);
  ReadUnlessNull(j, "Price", v.Price);
  ReadUnlessNull(j, "HideIfNotBought", v.HideIfNotBought);
  ReadUnlessNull(j, "IsPartOfKit", v.IsPartOfKit);
  data = std::move(v);
}

void from_json(const nlohmann::json& j, EquipmentCatalogue& catalogue) {
  EquipmentCatalogue v;
  v.Equipments = AssetJson::ReadEntries<EquipmentData>(AssetJson::ListAt(j, "Equipments"),
                                                       "[Equipment Catalogue] Entry", "could not be read");
  catalogue = std::move(v);
}

std::shared_ptr<const EquipmentCatalogue> EquipmentCatalogue::Load(const std::string& path) {
  return AssetJson::LoadOrEmpty<EquipmentCatalogue>(path, "[Equipment Catalogue]", "no equipment is known");
}

}  // namespace Game::Scriptables
