/*
 * Stores and looks up a material's named properties, sending a few reserved names to the public
 * fields and the rest to maps, so a field and its alias always agree.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

float Material::GetFloat(const std::string& name, float fallback) const {
  auto it = _floats.find(name);
  return it == _floats.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& name, const Color& value) {
  if (name == "_Color") BaseColor = value;
  else if (name == "_EmissionColor") EmissionColor = value;
  else _colors[name] = value;
}

Color Material::GetColor(const std::string& name) const {
  if (name == "_Color") return BaseColor;
  if (name == "_EmissionColor") return EmissionColor;
  auto it = _colors.find(name);
  // An unset name reads as black; HasColor tells it from a stored black.
  return it == _colors.end() ? Color::Black() : it->second;
}

bool Material::HasColor(const std::string& name) const {
  return name == "_Color" || name == "_EmissionColor" || _colors.count(name) != 0;
}

namespace {
bool IsMainTexture(const std::string& name) { return name == "_MainTex" || name == "_MainTexture"; }
}  // namespace

void Material::SetTexture(const std::string& name, const std::string& textureName) {
  // The main texture's field simply takes the empty name, while the other slots are erased, so the
  // map holds no blank entries.
  if (IsMainTexture(name)) TextureName = textureName;
  else if (textureName.empty()) _textures.erase(name);
  else _textures[name] = textureName;
}

std::string Material::GetTexture(const std::string& name) const {
  if (IsMainTexture(name)) return TextureName;
  auto it = _textures.find(name);
  return it == _textures.end() ? std::string() : it->second;
}

Color Material::Emission() const {
  // Negative factors count as 0, but there is no upper limit: 0.5 red at factor 3 gives 1.5.
  float k = std::max(0.f, GetFloat("_Incandescence", 1.f));
  return {EmissionColor.r * k, EmissionColor.g * k, EmissionColor.b * k, 1.f};
}

}  // namespace engine
