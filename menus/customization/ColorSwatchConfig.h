// The store's paint swatches. A swatch names its paint material by ShaderIndex
// (MaterialIndex in the Paint Material Catalogue). A locked swatch is offered only when
// its position in StoreSwatches is in OwnedCustomSwatches of the save record.
// ColorSwatchConfig is a data asset; Serialized is the same list as JSON text, which
// Reserialize reads back (ColorSwatchSerializer).
//
// A swatch in JSON: {"Id": 0, "Type": 0, "Color": {"r": 1, "g": 0, "b": 0},
//   "IsUnlocked": true, "Price": {"CurrencyType": 0, "Value": 100}, "ShaderIndex": 0,
//   "PaintData": {"Smoothness": 0.5, "Metallic": 0, "MetalnessFactor": 0, "ShadownessFactor": 0}}
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/state/BikeData.h"
#include "framework/util/CurrencyValue.h"
#include "bike/customization/BikePart.h"
#include "bike/customization/PaintablePart.h"

namespace Code::Customization {

struct BuyablePaintColor {
  int Id = 0;
  PaintType Type = PaintType::SingleUse;
  PaintColor Color;
  bool IsUnlocked = false;
  CurrencyValue Price;
  int ShaderIndex = 0;
  Game::Scriptables::BikePaintData PaintData;  // carried, not read here
};

class ColorSwatchSerializer {
 public:
  // Compact JSON array of the swatches.
  static std::string Serialize(const std::vector<BuyablePaintColor>& swatches);
  // Throws std::exception (with the reason) when the text is not such a list.
  static std::vector<BuyablePaintColor> Deserialize(std::string_view json);
};

struct ColorSwatchConfig {
  static constexpr const char* kResourcePath = "customization/Color Swatch Config";

  std::vector<BuyablePaintColor> StoreSwatches;  // display order
  std::string Serialized;

  // Authoring: StoreSwatches from Serialized; on unreadable text logs it and keeps the list.
  void Reserialize();
  // Authoring: every swatch's Id becomes its position in the list.
  void FixSwatchIds();
};

void from_json(const nlohmann::json& j, PaintColor& color);
void to_json(nlohmann::json& j, const PaintColor& color);
void from_json(const nlohmann::json& j, BuyablePaintColor& swatch);
void from_json(const nlohmann::json& j, ColorSwatchConfig& config);

}  // namespace Code::Customization
