/*
 * Holds the code of several unrelated components; two of them use a flag to do their work just
 * once, on the first enabling.
 */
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
  // Set before the wait, so that taps during it are turned away by Toggle.
  _toggled = true;
  if (_text) _text->SetOverflow(engine::TextOverflow::Overflow);
  co_await engine::WaitForSecondsRealtime{kShowSeconds};
  // Tested again because the label may have gone during the wait.
  if (_text) _text->SetOverflow(engine::TextOverflow::Ellipsis);
  _toggled = false;
}

// If the wait is cut short, ShowInFull does not get to clear _toggled, and Toggle would then
// ignore later taps.
void UIToggleOverflowOnClick::OnDisable() {
  if (!_toggled) return;
  if (_text) _text->SetOverflow(engine::TextOverflow::Ellipsis);
  _toggled = false;
}

void Cube::Update() { GetTransform().Rotate(engine::Vec3::Up(), 10 * engine::Time::DeltaTime()); }

engine::Vec2 AtlasLookupRenderer::CellOffset(int index) {
  switch (index) {
    case 1: return {0.5f, 0};
    case 2: return {0, 0.5f};
    case 3: return {0.5f, 0.5f};
    default: return {0, 0};
  }
}

// Apply has no other caller, so _index must be set before the first enabling to have an effect.
void AtlasLookupRenderer::OnEnable() {
  if (_applied) return;
  _applied = true;
  Apply();
}

void AtlasLookupRenderer::Apply() {
  static const int offsetId = engine::Shader::PropertyToID("_Offset");
  static const int atlasSizeId = engine::Shader::PropertyToID("_AtlasSize");
  engine::MeshRenderer* r = _meshRenderer.Get();
  if (!r) r = GetSceneObject().GetComponent<engine::MeshRenderer>();
  if (!r) return;
  engine::MaterialPropertyBlock block;
  // Starts from the renderer's present block, so properties set by others survive.
  r->GetPropertyBlock(block);
  engine::Vec2 o = CellOffset(_index);
  block.SetVector(offsetId, {o.x, o.y, 0, 0});
  block.SetFloat(atlasSizeId, 0.5f);
  r->SetPropertyBlock(block);
}
