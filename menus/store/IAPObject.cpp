/*
 * Animates the store's item previews and puts the chosen sticker on the sticker card. Show runs
 * once on a fresh clone: it scales the mesh in, starts an endless sway and switches the particles
 * on, and the sticker version then looks up its record and sets the card's material.
 */
#include "menus/store/IAPObject.h"

#include <algorithm>

#include "bike/customization/StickerHelper.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/console/ConsoleLog.h"
#include "menus/store/StoreAssetInfo.h"

namespace Code::InAppPurchase {

void IAPObject::ScaleIn() {
  if (!_mesh) return;
  auto& t = _mesh->GetTransform();
  t.SetLocalScale({0, 0, 0});
  // Linked to the mesh, since the store destroys a preview when another one replaces it.
  engine::Tweens::Scale(t, 1.f, 0.3f).SetEase(engine::Ease::OutBack).SetLink(*_mesh);
}

void IAPObject::Show(const StoreAssetInfo&) {
  if (_mesh) {
    ScaleIn();
    auto& t = _mesh->GetTransform();
    t.SetLocalEulerAngles({0, -175, 0});
    engine::Tweens::LocalRotate(t, {0, -185, 0}, 3.f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(*_mesh);
  }
  if (_spawnParticles) _spawnParticles->SetActive(true);
}

void IAPStickerObject::Show(const StoreAssetInfo& asset) {
  _serializedStickers = Code::Stickers::SerializedSticker::LoadAll();
  // StickerId is used as a position in this order: indexes 3, 1, 2 sort to 1, 2, 3, so id 0 shows
  // index 1.
  std::stable_sort(_serializedStickers.begin(), _serializedStickers.end(),
                   [](const auto& a, const auto& b) { return a.StickerIndex < b.StickerIndex; });
  if (_mesh) {
    ScaleIn();
    float roll = engine::Random::Range(-30.f, 30.f);
    auto& t = _mesh->GetTransform();
    t.SetLocalEulerAngles({0, 5, roll});
    // The roll is the same at both ends, so the card sways 5 degrees to either side while keeping
    // its tilt.
    engine::Tweens::LocalRotate(t, {0, -5, roll}, 3.f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(*_mesh);
  }
  if (_spawnParticles) _spawnParticles->SetActive(true);
  const auto* sticker = dynamic_cast<const StickerAssetInfo*>(&asset);
  // An asset of another type gives -1, which fails the range test below and ends in the warning.
  const int id = sticker ? sticker->StickerId : -1;
  _shown = -1;
  if (id < 0 || id >= static_cast<int>(_serializedStickers.size())) {
    taConsole::ConsoleLog::Log("[IAP] No sticker " + std::to_string(id) + " to preview",
                               taConsole::ConsoleLog::LogType::Warning);
    return;
  }
  // Set before the renderer test, so ShownSticker answers even when there is no card to draw on.
  _shown = id;
  const auto& record = _serializedStickers[static_cast<size_t>(id)];
  if (!_renderer) return;
  auto& material = _renderer->Material();
  if (record.Material) material.SetTexture("_MainTexture", record.Material->GetTexture("_MainTexture"));
  material.SetFloat("_Scale", record.Scale.x);
  auto offset = Code::Stickers::StickerHelper::GetOffsetFromIndex(record.OffsetIndex);
  material.SetFloat("_UVBiasX", offset.x);
  material.SetFloat("_UVBiasY", offset.y);
}

}  // namespace Code::InAppPurchase
