// One entry of a workshop list: a framed icon with an installed mark, an available
// mark and a price (money, diamonds or free). Target is the part it stands for (none
// for the remove entry). GenericPaintButton is the entry of a paint zone or a swatch.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/CurrencyValue.h"
#include "bike/customization/CustomizablePart.h"

namespace Code::Customization {

class GenericPartButton : public engine::Component {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _frame;
  engine::Ref<engine::SceneObject> _price;      // the price group
  engine::Ref<engine::SceneObject> _available;  // can be equipped
  engine::Ref<engine::SceneObject> _equiped;    // installed
  engine::Ref<engine::Image> _sprite;           // the icon
  engine::Ref<engine::Image> _priceIcon;
  engine::Ref<engine::Text> _priceValue;
  std::string _hardCurrencyIcon = "Icons/Diamond", _softCurrencyIcon = "Icons/Money", _freeIcon = "Icons/Free";
  bool _selected = false;
  bool _canEquip = false;
  engine::Ref<CustomizablePart> Target;
  engine::Ref<engine::Text> _label;  // the entry's name, where the template has one

  static constexpr engine::Color _null{0.2f, 0.2f, 0.2f, 1};
  static constexpr engine::Color _common{0.49f, 0.49f, 0.49f, 1};
  static constexpr engine::Color _rare{0.31f, 0.53f, 0.78f, 1};
  static constexpr engine::Color _legendary{0.78f, 0.47f, 0.21f, 1};
  static constexpr engine::Color _epic{0.5f, 0.05f, 0.78f, 1};

  // Replaces every click action with this one.
  void SetCallback(std::function<void()> action);
  // Replaces every click action with action(parameter) and a punch of the button's scale.
  void SetCallback(std::function<void(int)> action, int parameter);
  // Only on a change: marks, and the frame's colour tweened to white (selected) or _null.
  void SetSelectedState(bool selected);
  // SetSelectedState with whether the target part is installed (nothing without one).
  void Refresh();
  void HidePrice();
  void SetPrice(const CurrencyValue& price);
  void MarkAsFree();
  bool Selected() const { return _selected; }

  void Start() override;
};

class GenericPaintButton : public GenericPartButton {
 public:
  engine::Ref<engine::Image> _highlights;
  engine::Ref<engine::Text> DisplayName;
  int ShaderIndex = 0;
  int PaintIndex = 0;  // position of its swatch

  // Icon colour (r, g, b, 1); material index 1 draws the icon in the special paint's look.
  void SetColor(float r, float g, float b, int materialIndex);
  engine::Color Color() const;
  // A sprite for the highlights; "" hides the highlights image.
  void SetHighlights(const std::string& sprite);
  std::string Material() const;

  static constexpr const char* kSpecialShader = "Tamsik/taBaked UI Special 01";
};

}  // namespace Code::Customization
