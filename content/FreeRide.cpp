#include "content/FreeRide.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {
namespace {

FreeRide*& CurrentRide() {
  static FreeRide* ride = nullptr;
  return ride;
}

engine::RectTransform& Corner(const char* name, engine::Transform& parent, engine::Vec2 position, engine::Vec2 size) {
  auto& r = engine::SceneObject::Create(name, &parent).AddComponent<engine::RectTransform>();
  r.SetAnchors({0, 1}, {0, 1});
  r.SetPivot({0, 1});
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

}  // namespace

FreeRide* FreeRide::Current() { return CurrentRide(); }
void FreeRide::OnEnable() { CurrentRide() = this; }
void FreeRide::OnDisable() {
  if (CurrentRide() == this) CurrentRide() = nullptr;
}

FreeRide& FreeRide::Start(engine::SceneObject& bike, std::function<std::string()> overlayText) {
  auto& root = engine::SceneObject::Create("Free Ride");
  auto& ride = root.AddComponent<FreeRide>();
  ride.Bike = &bike;
  ride.OverlayText = std::move(overlayText);

  // The camera: the scene's own main camera when it has one.
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) {
    auto& camObj = engine::SceneObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    cam = &camObj.AddComponent<engine::Camera>();
    cam->FieldOfView = 60;
    cam->FarClipPlane = 1500;
  }
  cam->ClearFlags = engine::CameraClearFlags::SolidColor;
  cam->BackgroundColor = kSky;
  auto* chase = cam->GetSceneObject().GetComponent<ChaseCamera>();
  if (!chase) chase = &cam->GetSceneObject().AddComponent<ChaseCamera>();
  chase->Target = &bike;
  chase->Snap();
  ride._chase = chase;

  if (!engine::Light::MainDirectional()) {
    auto& sun = engine::SceneObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>().Intensity = 1.05f;
    engine::RenderSettings::AmbientLight = {0.42f, 0.44f, 0.48f};
  }
  engine::RenderSettings::Fog = true;
  engine::RenderSettings::FogColor = kSky;
  engine::RenderSettings::FogStartDistance = 150;
  engine::RenderSettings::FogEndDistance = 900;

  // The overlay: a dark panel with the text, in the top-left corner.
  auto& canvasObj = engine::SceneObject::Create("Free Ride Overlay", &root.GetTransform());
  auto& canvas = canvasObj.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetSortingOrder(100);
  auto& panel = Corner("Panel", canvasObj.GetTransform(), {12, -12}, {420, 170});
  auto& back = panel.GetSceneObject().AddComponent<engine::Image>();
  back.SetColor({0, 0, 0, 0.55f});
  back.SetRaycastTarget(false);
  auto& label = Corner("Text", panel.GetTransform(), {10, -8}, {400, 154});
  auto& text = label.GetSceneObject().AddComponent<engine::Text>();
  text.SetFontSize(17);
  text.SetColor(engine::Color::White());
  text.SetOverflow(engine::TextOverflow::Truncate);
  text.SetRaycastTarget(false);
  ride._overlay = &text;
  ride.LateUpdate();
  return ride;
}

void FreeRide::LateUpdate() {
  engine::Text* t = _overlay.Get();
  if (!t || !OverlayText) return;
  std::string s = OverlayText();
  if (s != t->GetText()) t->SetText(std::move(s));
}

}  // namespace content
