/*
 * Places and removes stickers by touch. Tick leaves touches on the UI alone, otherwise passes them
 * to the removing or placing handler, and then feeds drags to the camera. Both modes work in two
 * steps: a tap only sets the cursor and _parent, or _selected, and PlaceSticker or RemoveSticker
 * then commits it and tells the customization controller. ParkCursor ends either commit and drops
 * _parent, so the next placement needs a new tap.
 */
#include "menus/stickers/StickerPlacerController.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "framework/injection/Container.h"
#include "framework/util/MobileInput.h"
#include "bike/customization/StickerHelper.h"
#include "menus/customization/CustomizationPanels.h"

namespace Code::Stickers {

namespace {

// Used for the cursor and for the placed copy, so the preview has the size and atlas cell of the
// result.
void Dress(engine::DecalProjector& decal, const SerializedSticker& asset) {
  decal.UvScale = asset.Scale;
  decal.UvBias = StickerHelper::GetOffsetFromIndex(asset.OffsetIndex);
  decal.Size = {asset.DecalEdge(), asset.DecalEdge(), SerializedSticker::DecalDepth};
  decal.PivotDistance = SerializedSticker::DecalLift;
}

void EnableCollider(engine::SceneObject& o, bool enabled) {
  if (auto* box = o.GetComponent<engine::BoxCollider>()) box->SetEnabled(enabled);
}

}  // namespace

void StickerPlacerController::Awake() {
  taJect::Container::Bind<StickerPlacerController>().To(this, *this);
}

void StickerPlacerController::Start() {
  _serializedStickers = SerializedSticker::LoadAll();
  // The stable sort keeps stickers with equal indices in load order, and FindSticker then returns
  // the one loaded first.
  std::stable_sort(_serializedStickers.begin(), _serializedStickers.end(),
                   [](const SerializedSticker& a, const SerializedSticker& b) { return a.StickerIndex < b.StickerIndex; });
  if (_stickerPlacerCursor) _cursorDecalProjector = _stickerPlacerCursor->GetComponent<engine::DecalProjector>();
  // Needs both the list and the projector from above. A SelectSticker before this point only sets
  // _next, and this call makes it visible.
  UpdateCursor();
}

// The pointer leads into _serializedStickers and holds only as long as that list is not changed.
const SerializedSticker* StickerPlacerController::FindSticker(int stickerIndex) const {
  for (const auto& s : _serializedStickers)
    if (s.StickerIndex == stickerIndex) return &s;
  return nullptr;
}

// An unknown index leaves the cursor's old look, but PlaceSticker then places nothing.
void StickerPlacerController::SelectSticker(int index) {
  _next = index;
  UpdateCursor();
}

void StickerPlacerController::UpdateCursor() {
  auto* decal = _cursorDecalProjector.Get();
  const SerializedSticker* asset = FindSticker(_next);
  if (!decal || !asset) return;
  // The cursor has one material of its own, made on first use, so changing its texture does not
  // touch the sticker assets' materials.
  if (!_stickerPlacerMaterial) _stickerPlacerMaterial = engine::Material::Create("Sticker Cursor", engine::Color::White(),
                                                                                  engine::ShaderKind::Unlit);
  _stickerPlacerMaterial->SetTexture("_MainTexture", asset->Material ? asset->Material->GetTexture("_MainTexture") : "");
  decal->Material = _stickerPlacerMaterial;
  Dress(*decal, *asset);
}

// Without a main camera this counts as a miss. Trigger colliders count as hits too.
bool StickerPlacerController::RayFromTouch(engine::RaycastHit& hit, float reach, int layers) const {
  auto* camera = engine::Camera::Main();
  if (!camera) return false;
  const engine::Vec3 touch = MobileInput::TouchPosition();
  return engine::Physics::Raycast(camera->ScreenPointToRay(touch), hit, reach, layers,
                                  engine::QueryTriggerInteraction::Collide);
}

bool StickerPlacerController::TouchOnUi() const {
  const engine::Vec3 touch = MobileInput::TouchPosition();
  return engine::EventSystem::Current().ObjectAt({touch.x, touch.y}) != nullptr;
}

void StickerPlacerController::Tick() {
  // Clearing _moved on a release over the UI matters: a drag that ended on a panel would otherwise
  // make HandlePlacing discard the next tap.
  if (TouchOnUi()) {
    // Taps and drags on the panels are theirs: a release there neither places nor picks.
    if (MobileInput::StoppedTouchingThisFrame()) _moved = false;
  } else if (Removing)
    HandleRemoving();
  else if (Placing)
    HandlePlacing();
  // Comes after the handlers, so a release is judged by the movement of earlier frames. Movement
  // below kMinDragPixels on both axes within a frame counts as holding still, which lets a
  // slightly shaky tap still place.
  if (MobileInput::IsTouching()) {
    const engine::Vec2 d = MobileInput::TouchDelta();
    if (std::abs(d.x) >= kMinDragPixels || std::abs(d.y) >= kMinDragPixels) {
      if (_cameraController && _cameraController->TickCamera) _cameraController->AddMomentum(d.x, d.y);
      _moved = true;
    }
  }
  // Runs without a touch as well, so the momentum can fade out.
  if (_cameraController) _cameraController->Tick();
}

// Acts on release, since only then is it known whether the touch was a tap or a drag. A drag is
// used up here by clearing _moved.
void StickerPlacerController::HandlePlacing() {
  if (!MobileInput::StoppedTouchingThisFrame() || MobileInput::TouchedThisFrame()) return;
  if (_moved) {
    _moved = false;
    return;
  }
  engine::RaycastHit hit;
  // Tests all layers and takes the hit it gets: if that object has no StickerParent, the cursor
  // stays where it was.
  if (!RayFromTouch(hit, engine::Physics::Infinity, engine::Physics::AllLayers)) return;
  auto* object = hit.Object();
  auto* parent = object ? object->GetComponent<StickerParent>() : nullptr;
  if (!parent || !_stickerPlacerCursor) return;
  _lastHit = hit;
  _parent = parent;
  auto& cursor = _stickerPlacerCursor->GetTransform();
  cursor.SetParent(&parent->GetTransform(), true);  // the decal lands on its parent's meshes
  // Lifted slightly off the surface and turned against the normal, so the decal projects into the
  // surface.
  cursor.SetPosition(hit.Point + hit.Normal * SerializedSticker::DecalLift);
  cursor.SetRotation(engine::Quat::LookRotation(-hit.Normal));
  // With its collider on, the cursor could catch the next tap's ray in place of the surface under
  // it.
  EnableCollider(*_stickerPlacerCursor, false);
}

// Needs a parent from HandlePlacing and a known sticker, else it does nothing.
void StickerPlacerController::PlaceSticker() {
  StickerParent* parent = _parent.Get();
  const SerializedSticker* asset = FindSticker(_next);
  if (!parent || !_stickerPlacerCursor || !asset) return;
  auto& cursor = _stickerPlacerCursor->GetTransform();
  auto& copy = engine::Instantiate(*_stickerPlacerCursor, &parent->GetTransform(), true);
  copy.GetTransform().SetPosition(cursor.Position());
  copy.GetTransform().SetRotation(engine::Quat::LookRotation(cursor.Forward()));
  if (auto* decal = copy.GetComponent<engine::DecalProjector>()) {
    // The copy gets the asset's material, because the cursor's own is rewritten at each cursor
    // update.
    decal->Material = asset->Material;
    Dress(*decal, *asset);
  }
  Code::Customization::PlacedSticker record;
  record.StickerID = asset->StickerIndex;
  // Kept in the parent's space, so the record holds wherever the parent stands. RemoveSticker
  // reports a local position for the same reason.
  record.Position = parent->GetTransform().InverseTransformPoint(cursor.Position());
  record.Rotation = copy.GetTransform().LocalEulerAngles();
  record.ParentIndex = parent->Index;
  record.Size = 0;
  _parent.Reset(nullptr);
  if (auto* controller = Code::Customization::FindCustomizationController()) controller->PlaceSticker(record);
  // The copy comes from a cursor whose collider is off; without this the removing ray could not
  // hit the sticker.
  EnableCollider(copy, true);
  ParkCursor();
}

// A press on a sticker selects it at once. The release decides again: over nothing it clears the
// selection, over another sticker it moves the selection there, over the same one it changes
// nothing. A press on empty space waits for the release.
void StickerPlacerController::HandleRemoving() {
  const bool began = MobileInput::TouchedThisFrame();
  const bool ended = MobileInput::StoppedTouchingThisFrame();
  if (!began && !ended) return;
  engine::RaycastHit hit;
  const bool hitSomething = RayFromTouch(hit, kRemoveReach, _stickerLayer);
  Sticker* sticker = hitSomething && hit.Object() ? hit.Object()->GetComponent<Sticker>() : nullptr;
  if (began) {
    if (!sticker) return;
    if (auto* old = _selected.Get()) old->Deselect();
    _selected = sticker;
    sticker->Select();
    return;
  }
  if (!sticker) {
    if (auto* old = _selected.Get()) old->Deselect();
    _selected.Reset(nullptr);
  } else if (_selected && sticker != _selected.Get()) {
    _selected->Deselect();
    _selected = sticker;
    sticker->Select();
  }
}

void StickerPlacerController::RemoveSticker() {
  Sticker* sticker = _selected.Get();
  if (!sticker) return;
  const engine::Vec3 position = sticker->GetTransform().LocalPosition();
  // Looked up while the sticker still hangs under its parent; after the detach below there would
  // be none to find.
  auto* parent = sticker->GetComponentInParent<StickerParent>();
  _selected.Reset(nullptr);
  _parent.Reset(nullptr);
  // Detached and switched off first, so it is out of the parent and out of sight whenever the
  // destruction takes effect.
  sticker->GetTransform().SetParent(nullptr, false);
  sticker->GetSceneObject().SetActive(false);
  engine::World::Get().Destroy(sticker->GetSceneObject());
  if (auto* controller = Code::Customization::FindCustomizationController())
    controller->RemoveSticker(position, parent ? parent->Index : -1);
  ParkCursor();
}

void StickerPlacerController::ClearSelection() {
  if (auto* old = _selected.Get()) old->Deselect();
  _selected.Reset(nullptr);
}

// Leaves the cursor without a parent at the world origin.
void StickerPlacerController::ParkCursor() {
  _parent.Reset(nullptr);
  if (!_stickerPlacerCursor) return;
  auto& cursor = _stickerPlacerCursor->GetTransform();
  cursor.SetParent(nullptr, true);
  cursor.SetPosition(engine::Vec3::Zero());
}

void StickerPlacerController::UpdateCameraPosition(engine::Transform& target) {
  if (!_cameraController) return;
  engine::Vec3 p = target.Position();
  // The centre of the mesh is preferred, since an object's origin can lie away from its visible
  // shape.
  if (auto* renderer = target.GetSceneObject().GetComponent<engine::MeshRenderer>()) p = renderer->WorldBounds().Center();
  _cameraController->ChangePivotPosition(p);
}

void StickerPlacerController::ResetCameraPosition() {
  if (_cameraController) _cameraController->ResetPivotPosition();
}

}  // namespace Code::Stickers
