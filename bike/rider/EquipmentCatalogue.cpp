#include "bike/rider/EquipmentCatalogue.h"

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

const EquipmentData* EquipmentCatalogue::Find(int equipmentId) const {
  for (const auto& e : Equipments)
    if (e.EquipmentId == equipmentId) return &e;
  return nullptr;
}

void from_json(const nlohmann::json& j, EquipmentData& data) {
  EquipmentData v;
  Read(j, "Icon", v.Icon);
  Read(j, "EquipmentId", v.EquipmentId);
  Read(j, "Rarity", v.Rarity);
  Read(j, "EquipmentModel", v.EquipmentModel);
  Read(j, "Price", v.Price);
  Read(j, "HideIfNotBought", v.HideIfNotBought);
  Read(j, "IsPartOfKit", v.IsPartOfKit);
  data = std::move(v);
}

void from_json(const nlohmann::json& j, EquipmentCatalogue& catalogue) {
  EquipmentCatalogue v;
  const auto& list = j.at("Equipments");
  if (!list.is_array()) throw std::invalid_argument("Equipments must be a list");
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      v.Equipments.push_back(list[i].get<EquipmentData>());
    } catch (const std::exception& e) {
      ConsoleLog::Log("[Equipment Catalogue] Entry " + std::to_string(i) + " could not be read: " + e.what(),
                      ConsoleLog::LogType::Error);
    }
  }
  catalogue = std::move(v);
}

std::shared_ptr<const EquipmentCatalogue> EquipmentCatalogue::Load(const std::string& path) {
  auto loaded = engine::Resources::Load<EquipmentCatalogue>(path);
  if (!loaded) {
    ConsoleLog::Log("[Equipment Catalogue] Could not load '" + path + "': no equipment is known",
                    ConsoleLog::LogType::Error);
    return std::make_shared<EquipmentCatalogue>();
  }
  return std::make_shared<EquipmentCatalogue>(std::move(*loaded));
}

}  // namespace Game::Scriptables
