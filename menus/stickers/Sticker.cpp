/*
 * Shows a sticker as selected by swapping its projector's material for a highlight and later
 * putting the remembered base material back. Select and Deselect share _baseMaterial and
 * _highlighted, and both find the projector on demand, so they also work before Start.
 */
#include "menus/stickers/Sticker.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "bike/customization/StickerHelper.h"

namespace Code::Stickers {

engine::DecalProjector* Sticker::Projector() {
  if (!_decalProjector) _decalProjector = GetSceneObject().GetComponent<engine::DecalProjector>();
  return _decalProjector.Get();
}

void Sticker::Start() {
  auto* projector = Projector();
  if (!projector) return;
  _baseMaterial = projector->Material;
  if (_baseMaterial) _stickerTexture = _baseMaterial->GetTexture("_MainTexture");
}

void Sticker::Select() {
  auto* projector = Projector();
  if (!projector) return;
  // Taken only while not highlighted; a second Select would otherwise remember the highlight as
  // the base, and Deselect could not restore the sticker.
  if (!_highlighted) _baseMaterial = projector->Material;
  auto highlight = engine::Material::Create("Sticker Highlight", kHighlight, engine::ShaderKind::Unlit);
  highlight->ShaderName = _shader;
  if (_baseMaterial) highlight->SetTexture("_MainTexture", _baseMaterial->GetTexture("_MainTexture"));
  projector->Material = std::move(highlight);
  _highlighted = true;
}

void Sticker::Deselect() {
  auto* projector = Projector();
  if (!projector || !_highlighted) return;
  projector->Material = _baseMaterial;
  _highlighted = false;
}

void NameSticker::OnValidate() {
  if (!_renderer) return;
  const engine::Vec2 offset = StickerHelper::GetOffsetFromIndex(_index);
  engine::MaterialPropertyBlock block;
  // A property block changes this renderer alone, not the material it may share.
  block.SetVector("_UVBias", {offset.x, offset.y, 0, 0});
  _renderer->SetPropertyBlock(block);
}

}  // namespace Code::Stickers
