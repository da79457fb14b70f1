// Reading the house and paint catalogues.
#include <stdexcept>

#include "engine/core/Resources.h"
#include "framework/console/ConsoleLog.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "framework/state/PlayerHouseCatalogue.h"

using taConsole::ConsoleLog;

namespace {
template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) field = it->get<T>();
}

void ReadVec3(const nlohmann::json& j, const char* key, engine::Vec3& field) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array() || it->size() != 3) throw std::invalid_argument(std::string(key) + " must be [x, y, z]");
  field = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

const nlohmann::json& ListOf(const nlohmann::json& j, const char* key) {
  const nlohmann::json& list = j.at(key);
  if (!list.is_array()) throw std::invalid_argument(std::string(key) + " must be a list");
  return list;
}
}  // namespace

namespace Code::Housing {

HouseInfoDTO HouseInfoDTO::From(const House& h) {
  return {h.Name, h.Description, h.MaxBikeAddCount, h.HouseImage, h.IsCarousel, h.Price};
}

void from_json(const nlohmann::json& j, House& house) {
  House v;
  Read(j, "SceneReference", v.SceneReference);
  Read(j, "Name", v.Name);
  Read(j, "Description", v.Description);
  Read(j, "MaxBikeAddCount", v.MaxBikeAddCount);
  Read(j, "HouseImage", v.HouseImage);
  Read(j, "IsCarousel", v.IsCarousel);
  Read(j, "Price", v.Price);
  ReadVec3(j, "SpawnPosition", v.SpawnPosition);
  house = std::move(v);
}

void from_json(const nlohmann::json& j, PlayerHouseCatalogue& catalogue) {
  PlayerHouseCatalogue v;
  const nlohmann::json& houses = ListOf(j, "Houses");
  for (size_t i = 0; i < houses.size(); ++i) {
    try {
      v.Houses.push_back(houses[i].get<House>());
    } catch (const std::exception& e) {
      ConsoleLog::Log("[House Catalogue] House " + std::to_string(i) + " could not be read: " + e.what(),
                      ConsoleLog::LogType::Error);
      v.Houses.emplace_back();
    }
  }
  catalogue = std::move(v);
}

std::shared_ptr<PlayerHouseCatalogue> PlayerHouseCatalogue::Load(const std::string& path) {
  auto loaded = engine::Resources::Load<PlayerHouseCatalogue>(path);
  if (!loaded) {
    ConsoleLog::Log("[House Catalogue] Could not load '" + path + "': no houses are known", ConsoleLog::LogType::Error);
    return std::make_shared<PlayerHouseCatalogue>();
  }
  return std::make_shared<PlayerHouseCatalogue>(std::move(*loaded));
}

}  // namespace Code::Housing

namespace Game::Scriptables::Paint {

void from_json(const nlohmann::json& j, PaintMaterial& material) {
  PaintMaterial v;
  Read(j, "MaterialIndex", v.MaterialIndex);
  Read(j, "Shader", v.Shader);
  Read(j, "Texture01Index", v.Texture01Index);
  Read(j, "Texture01", v.Texture01);
  material = std::move(v);
}

void from_json(const nlohmann::json& j, PaintMaterialCatalogue& catalogue) {
  PaintMaterialCatalogue v;
  const nlohmann::json& list = ListOf(j, "PaintMaterials");
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      v.PaintMaterials.push_back(list[i].get<PaintMaterial>());
    } catch (const std::exception& e) {
      ConsoleLog::Log("[Paint Catalogue] Entry " + std::to_string(i) + " skipped: " + e.what(),
                      ConsoleLog::LogType::Error);
    }
  }
  catalogue = std::move(v);
}

const PaintMaterial* PaintMaterialCatalogue::Find(int materialIndex) const {
  for (auto& m : PaintMaterials)
    if (m.MaterialIndex == materialIndex) return &m;
  return nullptr;
}

std::shared_ptr<PaintMaterialCatalogue> PaintMaterialCatalogue::Load(const std::string& path) {
  auto loaded = engine::Resources::Load<PaintMaterialCatalogue>(path);
  if (!loaded) {
    ConsoleLog::Log("[Paint Catalogue] Could not load '" + path + "': no paints are known", ConsoleLog::LogType::Error);
    return std::make_shared<PaintMaterialCatalogue>();
  }
  return std::make_shared<PaintMaterialCatalogue>(std::move(*loaded));
}

}  // namespace Game::Scriptables::Paint
