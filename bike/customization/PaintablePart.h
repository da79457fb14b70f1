// Paint: a colour of three channels, and the paint zones of a model.
//
// A zone names the material its meshes use. That material belongs to one model
// instance (CustomizableObject makes the copies), so painting one bike never changes
// another. ShaderIndex is the MaterialIndex (Paint Material Catalogue) of the paint
// now applied; the record stores it with the material's "_Color".
#pragma once
#include <memory>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Material.h"

namespace Code::Customization {

struct PaintColor {
  float r = 0, g = 0, b = 0;

  // Alpha is dropped.
  static PaintColor FromColor(const engine::Color& c) { return {c.r, c.g, c.b}; }
  // Alpha 1.
  engine::Color ToColor() const { return {r, g, b, 1.f}; }
  bool operator==(const PaintColor&) const = default;
};

struct PaintablePart {
  std::string Name;        // label of the zone's button
  std::string Icon;        // sprite name
  std::string Highlights;  // sprite name; may be empty
  std::shared_ptr<engine::Material> Material;
  engine::Color DefaultColor = engine::Color::White();
  int ShaderIndex = 0;

  // Authoring: DefaultColor from the material's current colour.
  void FillDefaultColor();
  // Authoring: the material's colour to DefaultColor.
  void SetMaterialColor();
};

}  // namespace Code::Customization
