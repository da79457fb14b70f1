/*
 * Drives the look and the clicks of one list entry. HidePrice marks the entry as equippable, and
 * from then on SetSelectedState swaps the available and installed marks; before that, selecting
 * changes only the frame. Refresh feeds it the target part's own state. The paint entry adds an
 * icon colour and a shader index, from which Material derives the shader name.
 */
#include "menus/customization/GenericPartButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Code::Customization {

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void GenericPartButton::Start() {
  if (_frame) _frame->SetColor(_null);
}

void GenericPartButton::SetCallback(std::function<void()> action) {
  if (!_button) return;
  _button->OnClick.RemoveAllListeners();
  _button->OnClick.AddListener(std::move(action));
}

void GenericPartButton::SetCallback(std::function<void(int)> action, int parameter) {
  if (!_button) return;
  _button->OnClick.RemoveAllListeners();
  _button->OnClick.AddListener([action = std::move(action), parameter] { action(parameter); });
  // The punch is a second listener. It holds a reference and tests it at the click, since the
  // entry may be gone by then.
  _button->OnClick.AddListener([self = engine::Ref<GenericPartButton>(this)] {
    if (!self) return;
    engine::Tweens::PunchScale(self->GetTransform(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1).SetEase(engine::Ease::InOutSine);
  });
}

void GenericPartButton::SetSelectedState(bool selected) {
  if (selected == _selected) return;
  if (!selected) {
    Show(_equiped, false);
    if (_canEquip) Show(_available, true);
  } else if (_canEquip) {
    Show(_equiped, true);
    Show(_available, false);
  }
  if (_frame) {
    // A quick change back would otherwise leave two colour tweens pulling at one frame.
    engine::Tweens::Kill(*_frame);
    engine::Tweens::ColorTo(*_frame, selected ? engine::Color::White() : _null, 0.3f);
  }
  _selected = selected;
}

void GenericPartButton::Refresh() {
  if (auto* part = Target.Get()) SetSelectedState(part->IsSelected());
}

void GenericPartButton::HidePrice() {
  Show(_price, false);
  Show(_available, true);
  // Without this flag SetSelectedState would never show the installed mark.
  _canEquip = true;
}

void GenericPartButton::SetPrice(const CurrencyValue& price) {
  // Every currency but Soft gets the hard icon.
  if (_priceIcon) _priceIcon->SetSprite(price.CurrencyType == Currency::Soft ? _softCurrencyIcon : _hardCurrencyIcon);
  if (_priceValue) _priceValue->SetText(std::to_string(price.Value));
}

void GenericPartButton::MarkAsFree() {
  // The price group stays as it is; only its text is emptied and its icon replaced.
  if (_priceValue) _priceValue->SetText("");
  if (_priceIcon) _priceIcon->SetSprite(_freeIcon);
}

void GenericPaintButton::SetColor(float r, float g, float b, int materialIndex) {
  if (_sprite) {
    _sprite->SetColor({r, g, b, 1});
    if (materialIndex == 1) _sprite->SetMaterial(kSpecialShader);
  }
  ShaderIndex = materialIndex;
}

engine::Color GenericPaintButton::Color() const { return _sprite ? _sprite->Color() : engine::Color::White(); }

void GenericPaintButton::SetHighlights(const std::string& sprite) {
  if (!_highlights) return;
  if (sprite.empty()) {
    _highlights->GetSceneObject().SetActive(false);
    return;
  }
  _highlights->SetSprite(sprite);
  _highlights->GetSceneObject().SetActive(true);
}

std::string GenericPaintButton::Material() const { return ShaderIndex == 1 ? kSpecialShader : ""; }

}  // namespace Code::Customization
