/*
 * Builds the sticker catalogue from JSON assets: LoadAll fetches a folder through the resource
 * system, and from_json converts one asset.
 */
#include "bike/customization/SerializedSticker.h"

#include <stdexcept>
#include <string>

#include "engine/core/Resources.h"
#include "framework/state/AssetJson.h"

namespace Code::Stickers {

using AssetJson::Read;

void from_json(const nlohmann::json& j, SerializedSticker& sticker) {
  if (!j.is_object()) throw std::invalid_argument("a sticker asset must be an object");
  // Filled as a local and moved out at the end, so an exception midway leaves the caller's sticker
  // as it was.
  SerializedSticker v;
  std::string materialName = "Sticker";
  std::string mainTexture;
  if (auto it = j.find("Material"); it != j.end()) {
    Read(*it, "Name", materialName);
    Read(*it, "MainTexture", mainTexture);
  }
  // Created even when the asset has no Material member, then with the name "Sticker" and an empty
  // texture name.
  v.Material = engine::Material::Create(materialName, engine::Color::White(), engine::ShaderKind::Transparent);
  v.Material->SetTexture("_MainTexture", mainTexture);
  if (auto it = j.find("Scale"); it != j.end()) {
    // A Scale of the wrong shape is rejected, while an absent one keeps the default of 0.5 on each
    // axis.
    if (!it->is_array() || it->size() != 2) throw std::invalid_argument("Scale needs [x, y]");
    v.Scale = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
  Read(j, "Size", v.Size);
  Read(j, "StickerIndex", v.StickerIndex);
  Read(j, "OffsetIndex", v.OffsetIndex);
  Read(j, "Rarity", v.Rarity);
  Read(j, "IsHolographic", v.IsHolographic);
  Read(j, "Price", v.Price);
  sticker = std::move(v);
}

std::vector<SerializedSticker> SerializedSticker::LoadAll(std::string_view folder) {
  return engine::Resources::LoadAll<SerializedSticker>(folder);
}

}  // namespace Code::Stickers
