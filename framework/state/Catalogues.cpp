// Reading the house and paint catalogues.
#include <stdexcept>

#include "framework/state/AssetJson.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "framework/state/PlayerHouseCatalogue.h"

using AssetJson::ReadUnlessNull;

namespace {
// A missing or null key leaves field as it was. Anything other than an array of exactly three
// throws with the key's name, so [1, 2] is an error, not a vector with z left at its default.
void ReadVec3(const nlohmann::json& j, const char* key, engine::Vec3& field) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array() || it->size() != 3) throw std::invalid_argument(std::string(key) + " must be [x, y, z]");
  // The three conversions finish before the assignment, so a non-number element throws without
  // leaving field half written.
  field = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
}  // namespace

namespace Code::Housing {

// Values are matched by position, so their order must follow HouseInfoDTO's own. SceneReference
// and SpawnPosition are not passed on.
HouseInfoDTO HouseInfoDTO::From(const House& h) {
  return {h.Name, h.Description, h.MaxBikeAddCount, h.HouseImage, h.IsCarousel, h.Price};
}

void from_json(const nlohmann::json& j, House& house) {
  House v;
  ReadUnlessNull(j, "SceneReference", v.SceneReference);
  ReadUnlessNull(j, "Name", v.Name);
  ReadUnlessNull(j, "Description", v.Description);
  ReadUnlessNull(j, "MaxBikeAddCount", v.MaxBikeAddCount);
  ReadUnlessNull(j, "HouseImage", v.HouseImage);
  ReadUnlessNull(j, "IsCarousel", v.IsCarousel);
  ReadUnlessNull(j, "Price", v.Price);
  ReadVec3(j, "SpawnPosition", v.SpawnPosition);
  house = std::move(v);
}

void from_json(const nlohmann::json& j, PlayerHouseCatalogue& catalogue) {
  PlayerHouseCatalogue v;
  // Asks for a default House in place of one that fails to read, where the bike catalogue drops
  // the entry, so later houses keep their positions.
  v.Houses = AssetJson::ReadEntries<House>(AssetJson::ListAt(j, "Houses"), "[House Catalogue] House",
                                           "could not be read", AssetJson::BadEntry::KeepDefault);
  catalogue = std::move(v);
}

std::shared_ptr<PlayerHouseCatalogue> PlayerHouseCatalogue::Load(const std::string& path) {
  return AssetJson::LoadOrEmpty<PlayerHouseCatalogue>(path, "[House Catalogue]", "no houses are known");
}

}  // namespace Code::Housing

namespace Game::Scriptables::Paint {

void from_json(const nlohmann::json& j, PaintMaterial& material) {
  PaintMaterial v;
  ReadUnlessNull(j, "MaterialIndex", v.MaterialIndex);
  ReadUnlessNull(j, "Shader", v.Shader);
  ReadUnlessNull(j, "Texture01Index", v.Texture01Index);
  ReadUnlessNull(j, "Texture01", v.Texture01);
  material = std::move(v);
}

void from_json(const nlohmann::json& j, PaintMaterialCatalogue& catalogue) {
  PaintMaterialCatalogue v;
  // No check is passed here, so an entry without a MaterialIndex is not refused for that.
  v.PaintMaterials = AssetJson::ReadEntries<PaintMaterial>(AssetJson::ListAt(j, "PaintMaterials"),
                                                           "[Paint Catalogue] Entry", "skipped");
  catalogue = std::move(v);
}

// Looks for the MaterialIndex field, not the position in the list. The first match wins, and the
// pointer is good until PaintMaterials changes.
const PaintMaterial* PaintMaterialCatalogue::Find(int materialIndex) const {
  for (auto& m : PaintMaterials)
    if (m.MaterialIndex == materialIndex) return &m;
  return nullptr;
}

std::shared_ptr<PaintMaterialCatalogue> PaintMaterialCatalogue::Load(const std::string& path) {
  return AssetJson::LoadOrEmpty<PaintMaterialCatalogue>(path, "[Paint Catalogue]", "no paints are known");
}

}  // namespace Game::Scriptables::Paint
