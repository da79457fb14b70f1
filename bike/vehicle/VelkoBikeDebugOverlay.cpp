/*
 * Builds a screen object with a canvas at the root and a text child, then puts the overlay
 * component on the root with references to the bike and the text. From then on each late update
 * pulls the bike's debug string into the text, until the bike reference is empty.
 */
#include "bike/vehicle/VelkoBikeDebugOverlay.h"

#include "bike/vehicle/VelkoBike.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VelkoBike {

VelkoBikeDebugOverlay& VelkoBikeDebugOverlay::Create(VelkoBike& bike) {
  auto& root = engine::SceneObject::Create("Bike Debug Overlay");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
  auto& area = engine::SceneObject::Create("Text", &root.GetTransform()).AddComponent<engine::RectTransform>();
  area.SetAnchors({0, 1}, {0, 1});  // top-left corner
  area.SetPivot({0, 1});
  area.SetAnchoredPosition({0, 0});
  area.SetSizeDelta({Width, Height});
  auto& text = area.GetSceneObject().AddComponent<engine::Text>();
  text.SetFontSize(14);
  text.SetAlignment(engine::TextAnchor::UpperLeft);
  text.SetRichText(false);
  text.SetRaycastTarget(false);
  // Sits on the root, not on the text child, so GetSceneObject() in LateUpdate names the object
  // that holds the canvas.
  auto& overlay = root.AddComponent<VelkoBikeDebugOverlay>();
  overlay._bike = &bike;
  overlay._text = &text;
  return overlay;
}

void VelkoBikeDebugOverlay::LateUpdate() {
  // Checked first, because the text below is read through _bike.
  if (!_bike) {
    engine::World::Get().Destroy(GetSceneObject());
    return;
  }
  if (_text) _text->SetText(_bike->DebugOverlayText());
}

}  // namespace VelkoBike
