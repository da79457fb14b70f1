// The paint materials of the customization scene, read-only at run time, loaded once
// from the data asset "Paint Material Catalogue". A swatch or a saved paint zone names
// its material by MaterialIndex; the first entry is the default paint. Shader and
// Texture01 are names of render assets; Texture01Index names the material property
// the texture goes to.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::Scriptables::Paint {

struct PaintMaterial {
  int MaterialIndex = 0;
  std::string Shader;
  std::string Texture01Index;
  std::string Texture01;  // empty: none
};

struct PaintMaterialCatalogue {
  static constexpr const char* kResourcePath = "catalogues/Paint Material Catalogue";

  std::vector<PaintMaterial> PaintMaterials;

  // The first material with that index, or null.
  const PaintMaterial* Find(int materialIndex) const;

  // The catalogue asset; an empty catalogue (logged) when it cannot be read.
  static std::shared_ptr<PaintMaterialCatalogue> Load(const std::string& path = kResourcePath);
};

void from_json(const nlohmann::json& j, PaintMaterial& material);
// An entry that cannot be read is logged and skipped (entries are found by index, not position).
void from_json(const nlohmann::json& j, PaintMaterialCatalogue& catalogue);

}  // namespace Game::Scriptables::Paint
