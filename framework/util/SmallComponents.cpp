#include "framework/util/SmallComponents.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"

void GetBundleCode::OnEnable() {
  if (_written) return;
  _written = true;
  if (_text) _text->SetText(engine::Application::Get().Version());
}

void UIToggleOverflowOnClick::Toggle() {
  if (_toggled) return;
  StartRoutine(ShowInFull());
}

engine::Routine UIToggleOverflowOnClick::ShowInFull() {
  _toggled = true;
  if (_text) _text->SetOverflow(engine::TextOverflow::Overflow);
  co_await engine::WaitForSecondsRealtime{kShowSeconds};
  if (_text) _text->SetOverflow(engine::TextOverflow::Ellipsis);
  _toggled = false;
}

void UIToggleOverflowOnClick::OnDisable() {
  if (!_toggled) return;
  if (_text) _text->SetOverflow(engine::TextOverflow::Ellipsis);
  _toggled = false;
}

void Cube::Update() { GetTransform().Rotate(engine::Vec3::Up(), 10 * engine::Time::DeltaTime()); }
