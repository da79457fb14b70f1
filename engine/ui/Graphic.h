// Base of every UI element that is drawn: a colour, an optional material name, and
// whether pointers hit it (RaycastTarget; a fully transparent graphic is still hit).
// Tint is what a widget's state lays over the colour (a pressed button darkens);
// EffectiveColor is what the renderer draws: colour x tint, alpha x canvas groups.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  engine::Color Color() const { return _color; }
  void SetColor(const engine::Color& c);
  float Alpha() const { return _color.a; }
  void SetAlpha(float a);
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v);
  const std::string& Material() const { return _material; }
  void SetMaterial(std::string name);
  engine::Color Tint() const { return _tint; }
  void SetTint(const engine::Color& c);

  RectTransform& GetRectTransform() const;
  Canvas* GetCanvas() const;
  engine::Color EffectiveColor() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Color _color = engine::Color::White();
  engine::Color _tint = engine::Color::White();
  bool _raycastTarget = true;
  std::string _material;
};

}  // namespace engine
