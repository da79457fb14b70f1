// How a surface looks: a base colour (times an optional texture found by name), an
// emission colour added on top, lit or unlit, and named float/colour properties that
// game code can drive. The property "_Incandescence" scales the emission (0 = dark,
// 1 = the emission colour as set), so a glowing exhaust is one float per frame.
// Materials are shared by renderers through std::shared_ptr.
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

  // Named properties. "_Color" and "_EmissionColor" alias the fields above.
  void SetFloat(const std::string& name, float value) { _floats[name] = value; }
  float GetFloat(const std::string& name, float fallback = 0.f) const;
  bool HasFloat(const std::string& name) const { return _floats.count(name) != 0; }
  void SetColor(const std::string& name, const Color& value);
  Color GetColor(const std::string& name) const;
  bool HasColor(const std::string& name) const;

  // The emission the renderer adds: EmissionColor times "_Incandescence" when set.
  Color Emission() const;
  bool IsTransparent() const { return Shader == ShaderKind::Transparent; }

 private:
  std::map<std::string, float> _floats;
  std::map<std::string, Color> _colors;
};

}  // namespace engine
