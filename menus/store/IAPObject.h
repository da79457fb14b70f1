// The store's item previews: a template made at the world origin when its item is
// selected. It grows in (0 to 1 in 0.3 s, out-back), then sways between -175 and -185
// degrees of yaw every 3 s without end; its spawn particles start. The sticker preview
// shows the sticker of its item on a card instead, tilted by a random roll.
#pragma once
#include <vector>

#include "bike/customization/SerializedSticker.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Code::InAppPurchase {

class StoreAssetInfo;

class IAPObject : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _spawnParticles;
  engine::Ref<engine::SceneObject> _mesh;  // the animated part

  virtual void Show(const StoreAssetInfo& asset);

 protected:
  void ScaleIn();
};

class IAPStickerObject : public IAPObject {
 public:
  engine::Ref<engine::MeshRenderer> _renderer;

  // The sticker at position StickerId of the "Stickers" records ordered by index; an
  // id outside them shows none (logged).
  void Show(const StoreAssetInfo& asset) override;
  const std::vector<Code::Stickers::SerializedSticker>& Stickers() const { return _serializedStickers; }
  int ShownSticker() const { return _shown; }

 private:
  std::vector<Code::Stickers::SerializedSticker> _serializedStickers;
  int _shown = -1;
};

}  // namespace Code::InAppPurchase
