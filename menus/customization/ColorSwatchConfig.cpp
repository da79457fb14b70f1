/*
 * Converts paint swatches between JSON text and BuyablePaintColor values. Serialize writes each
 * swatch through SwatchJson; Deserialize parses the text and reads each element through from_json,
 * which throws on a malformed swatch. Reserialize catches and logs such an exception.
 */
#include "menus/customization/ColorSwatchConfig.h"

#include <stdexcept>

#include "framework/console/ConsoleLog.h"
#include "framework/state/AssetJson.h"

namespace Code::Customization {

using AssetJson::Read;

void from_json(const nlohmann::json& j, PaintColor& color) {
  // Read into a fresh value and then assigned, so nothing of the old color survives and an
  // exception midway leaves it untouched.
  PaintColor v;
  Read(j, "r", v.r);
  Read(j, "g", v.g);
  Read(j, "b", v.b);
  color = v;
}

void to_json(nlohmann::json& j, const PaintColor& color) { j = {{"r", color.r}, {"g", color.g}, {"b", color.b}}; }

void from_json(const nlohmann::json& j, BuyablePaintColor& swatch) {
  if (!j.is_object()) throw std::invalid_argument("a swatch must be an object");
  BuyablePaintColor v;
  Read(j, "Id", v.Id);
  int type = static_cast<int>(v.Type);
  Read(j, "Type", type);
  // Checked before the cast, so that a Type of 2 throws instead of being stored as a PaintType.
  if (type != 0 && type != 1) throw std::invalid_argument("swatch Type must be 0 or 1, got " + std::to_string(type));
  v.Type = static_cast<PaintType>(type);
  Read(j, "Color", v.Color);
  Read(j, "IsUnlocked", v.IsUnlocked);
  Read(j, "Price", v.Price);
  Read(j, "ShaderIndex", v.ShaderIndex);
  Read(j, "PaintData", v.PaintData);
  swatch = v;
}

namespace {

nlohmann::ordered_json SwatchJson(const BuyablePaintColor& s) {
  // ordered_json keeps the keys in the order written here; plain json would sort them by name.
  nlohmann::ordered_json j;
  j["Id"] = s.Id;
  j["Type"] = static_cast<int>(s.Type);
  j["Color"] = {{"r", s.Color.r}, {"g", s.Color.g}, {"b", s.Color.b}};
  j["IsUnlocked"] = s.IsUnlocked;
  j["Price"] = {{"CurrencyType", static_cast<int>(s.Price.CurrencyType)}, {"Value", s.Price.Value}};
  j["ShaderIndex"] = s.ShaderIndex;
  j["PaintData"] = {{"Smoothness", s.PaintData.Smoothness},
                    {"Metallic", s.PaintData.Metallic},
                    {"MetalnessFactor", s.PaintData.MetalnessFactor},
                    {"ShadownessFactor", s.PaintData.ShadownessFactor}};
  return j;
}

}  // namespace

std::string ColorSwatchSerializer::Serialize(const std::vector<BuyablePaintColor>& swatches) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (auto& s : swatches) list.push_back(SwatchJson(s));
  return list.dump();
}

std::vector<BuyablePaintColor> ColorSwatchSerializer::Deserialize(std::string_view json) {
  auto j = nlohmann::json::parse(json);
  if (!j.is_array()) throw std::invalid_argument("the swatch list must be a JSON array");
  std::vector<BuyablePaintColor> out;
  // One bad swatch throws and so rejects the whole list.
  for (auto& e : j) out.push_back(e.get<BuyablePaintColor>());
  return out;
}

void ColorSwatchConfig::Reserialize() {
  try {
    // The assignment happens only after Deserialize has returned, so a throw leaves StoreSwatches
    // as it was.
    StoreSwatches = ColorSwatchSerializer::Deserialize(Serialized);
  } catch (const std::exception& e) {
    taConsole::ConsoleLog::Log(std::string("[Color Swatches] Serialized list unreadable, swatches kept: ") + e.what(),
                               taConsole::ConsoleLog::LogType::Error);
  }
}

void ColorSwatchConfig::FixSwatchIds() {
  // Ids 7, 7, 2 become 0, 1, 2. They do not follow a later reordering of the list until this runs
  // again.
  for (size_t i = 0; i < StoreSwatches.size(); ++i) StoreSwatches[i].Id = static_cast<int>(i);
}

void from_json(const nlohmann::json& j, ColorSwatchConfig& config) {
  ColorSwatchConfig v;
  // The two fields are read independently: Serialized stays plain text until Reserialize is
  // called.
  Read(j, "StoreSwatches", v.StoreSwatches);
  Read(j, "Serialized", v.Serialized);
  config = std::move(v);
}

}  // namespace Code::Customization

