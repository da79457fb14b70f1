// How a surface looks: a base colour (times an optional texture found by name), an
// emission colour added on top, lit or unlit, and named float/colour properties that
// game code can drive. The property "_Incandescence" scales the emission (0 = dark,
// 1 = the emission colour as set), so a glowing exhaust is one float per frame.
// Materials are shared by renderers through std::shared_ptr. ShaderName and the named
// texture slots are carried for game data (paints, stickers); the renderer draws by
// Shader and TextureName ("_MainTex" and "_MainTexture" alias TextureName).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/math/Vec.h"

namespace engine {

enum class ShaderKind {
  Lit,          // Lambert with ambient, the directional light, shadows and fog
  Unlit,        // base colour only, still fogged
  Transparent,  // lit, alpha-blended, drawn after the opaque geometry
};

class Material {
 public:
  explicit Material(std::string name = "Material", Color color = Color::White()) : Name(std::move(name)), BaseColor(color) {}
  static std::shared_ptr<Material> Create(const std::string& name, Color color, ShaderKind kind = ShaderKind::Lit) {
    auto m = std::make_shared<Material>(name, color);
    m->Shader = kind;
    return m;
  }

  std::string Name;
  Color BaseColor = Color::White();
  std::string TextureName;  // empty: no texture
  Vec2 TextureScale{1, 1};
  Color EmissionColor = Color::Black();
  ShaderKind Shader = ShaderKind::Lit;
  std::string ShaderName;  // the authored shader's name; empty: none given

  // Named properties. "_Color" and "_EmissionColor" alias the fields above.
  void SetFloat(const std::string& name, float value) { _floats[name] = value; }
  float GetFloat(const std::string& name, float fallback = 0.f) const;
  bool HasFloat(const std::string& name) const { return _floats.count(name) != 0; }
  void SetColor(const std::string& name, const Color& value);
  Color GetColor(const std::string& name) const;
  bool HasColor(const std::string& name) const;
  // Named texture slots hold texture names; "" clears a slot.
  void SetTexture(const std::string& name, const std::string& textureName);
  std::string GetTexture(const std::string& name) const;  // "" when the slot is empty

  // The emission the renderer adds: EmissionColor times "_Incandescence" when set.
  Color Emission() const;
  bool IsTransparent() const { return Shader == ShaderKind::Transparent; }

 private:
  std::map<std::string, float> _floats;
  std::map<std::string, Color> _colors;
  std::map<std::string, std::string> _textures;
};

}  // namespace engine
