// One sticker of the catalogue: a data asset in the resource folder "Stickers". Its
// image is cell OffsetIndex of the atlas that Material's "_MainTexture" holds; a
// decal of it is Size * 0.12 wide and high and 0.1 deep. StickerIndex is the id that
// records and OwnedStickers store; the catalogue's ids run 0 .. N-1.
//
// Asset form: {"Material": {"Name": "Sticker Atlas", "MainTexture": "stickers/atlas"},
//              "Scale": [0.125, 0.125], "Size": 1, "StickerIndex": 0, "OffsetIndex": 0,
//              "Rarity": 0, "IsHolographic": false, "Price": {"CurrencyType": 0, "Value": 50}}
// Missing members keep their defaults; a member of the wrong type makes the asset unreadable.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "framework/util/CurrencyValue.h"

namespace Code::Stickers {

struct SerializedSticker {
  static constexpr const char* kResourceFolder = "Stickers";

  std::shared_ptr<engine::Material> Material;
  engine::Vec2 Scale{0.5f, 0.5f};
  float Size = 1;
  int StickerIndex = 0;
  int OffsetIndex = 0;
  int Rarity = 0;
  bool IsHolographic = false;
  CurrencyValue Price;

  // Width and height of a decal of this sticker (metres); depth is DecalDepth.
  float DecalEdge() const { return Size * 0.12f; }
  static constexpr float DecalDepth = 0.1f;
  // A placed decal sits this far off its surface (along the surface's normal) and
  // projects back onto it: its box is centred on the surface.
  static constexpr float DecalLift = 0.1f;

  // Every sticker asset of the folder, in the order the resource system gives them
  // (by asset path); unreadable assets are logged and left out.
  static std::vector<SerializedSticker> LoadAll(std::string_view folder = kResourceFolder);
};

void from_json(const nlohmann::json& j, SerializedSticker& sticker);

}  // namespace Code::Stickers
