// Sticker mode: the cursor decal follows the spot the player taps on a sticker-carrying
// mesh (a ray from the main camera), the placer's confirm button fixes a copy of it
// there and records it on the model; remove mode picks a placed sticker by a tap and
// deletes it. Drags turn the sticker camera; a release after a drag does not move the
// cursor. _next is the StickerIndex of the sticker to place (looked up by that id).
// The chosen spot is cleared after a place or a remove.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Material.h"
#include "bike/customization/SerializedSticker.h"
#include "bike/customization/StickerParent.h"
#include "menus/customization/CustomizationController.h"
#include "menus/stickers/Sticker.h"
#include "menus/stickers/StickerPlacerCameraController.h"

namespace Code::Stickers {

class UIStickerPicker;

class StickerPlacerController : public engine::Component, public Code::Customization::IStickerMode {
 public:
  engine::Ref<StickerPlacerCameraController> _cameraController;
  engine::Ref<UIStickerPicker> _stickerPicker;
  int _stickerLayer = 1 << 13;  // "Sticker"
  engine::Ref<engine::SceneObject> _stickerPlacerCursor;
  std::shared_ptr<engine::Material> _stickerPlacerMaterial;
  std::vector<SerializedSticker> _serializedStickers;  // by StickerIndex
  int _next = 0;

  static constexpr float kMinDragPixels = 5;
  static constexpr float kRemoveReach = 10;

  bool Removing = false, Placing = false;
  bool TickCamera() const { return _cameraController && _cameraController->TickCamera; }
  StickerParent* ChosenParent() const { return _parent.Get(); }
  Sticker* SelectedSticker() const { return _selected.Get(); }
  engine::DecalProjector* CursorDecal() const { return _cursorDecalProjector.Get(); }

  void Awake() override;
  void Start() override;

  void Tick() override;
  void SelectSticker(int index);
  void UpdateCursor();
  void PlaceSticker();
  void RemoveSticker();
  void UpdateCameraPosition(engine::Transform& target);
  void ResetCameraPosition();
  // The cursor back at the world origin with no parent, the chosen spot forgotten
  // (before the model is dressed again, which clears the decals under its meshes).
  void ParkCursor();
  // Drops the sticker picked for removal (its highlight goes).
  void ClearSelection();
  // The asset with that StickerIndex, or null.
  const SerializedSticker* FindSticker(int stickerIndex) const;

 private:
  void HandlePlacing();
  void HandleRemoving();
  bool RayFromTouch(engine::RaycastHit& hit, float reach, int layers) const;
  bool TouchOnUi() const;

  engine::Ref<engine::DecalProjector> _cursorDecalProjector;
  engine::Ref<Sticker> _selected;
  bool _moved = false;
  engine::RaycastHit _lastHit;
  engine::Ref<StickerParent> _parent;
};

}  // namespace Code::Stickers
