/*
 * Moves the map picture in two ways that take turns: drag momentum, applied frame by frame in
 * PanCamera, and tweens, started by Zoom and MoveMarkerToFocalPoint and wired up in Follow. The
 * _isMovingInterest flag chooses between them: it is raised before a tween starts and lowered when
 * one completes. Zoom scales the picture's parent while panning moves the picture itself, so
 * positions stay in unscaled picture units. Markers reach the screen through the static instance
 * and read its zoom and selection every frame.
 */
#include "city/map/GlobalMapExplore.h"

#include <algorithm>
#include <cmath>

#include "city/map/WorldMapHandlers.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"

namespace Game::WorldMap {

namespace {

engine::Ref<GlobalMapExplore>& TheInstance() {
  static engine::Ref<GlobalMapExplore> instance;
  return instance;
}

void PlayClick() {
  Game::Audio::SfxTrigger sfx;
  sfx.SetPathAndTriggerUiSfx(kMapClickSfx);
}

}  // namespace

GlobalMapExplore* GlobalMapExplore::Instance() { return TheInstance().Get(); }

// From zoom 1 upward the result is 2000; only a smaller zoom tightens it, so 0.5 gives 1000. A
// negative zoom gives 0, which keeps the clamp ranges built from it valid.
float GlobalMapExplore::Limit(float zoom) { return std::max(0.f, std::min(zoom * kMapLimit, kMapLimit)); }

void GlobalMapExplore::Awake() {
  TheInstance() = this;
  _centerPosition = engine::Screen::Size() * 0.5f;
  // The floor matters because OnDrag divides by this factor; a canvas reporting 0 would otherwise
  // give an infinite momentum.
  if (auto* canvas = GetSceneObject().GetComponentInParent<engine::Canvas>(true))
    _canvasScaleFactor = std::max(1e-3f, canvas->ScaleFactor());
}

void GlobalMapExplore::Start() {
  auto* console = taConsole::TaConsole::Instance();
  if (!console) return;
  console->SubscribeMethod<int>("mapHouse", *this, [this](int house) {
    for (auto* marker : engine::FindObjectsOfType<GlobalMapHouseMarker>())
      if (marker->HouseId() == house) return SelectedHouseMarker(*marker);
    taConsole::ConsoleLog::Log("[World Map] No marker of house " + std::to_string(house),
                               taConsole::ConsoleLog::LogType::Warning);
  });
}

void GlobalMapExplore::OnDestroy() {
  // Only the current instance clears the reference, so destroying an older screen leaves a newer
  // one registered.
  if (TheInstance().Get() == this) TheInstance() = nullptr;
}

void GlobalMapExplore::OnEnable() {
  _centerPosition = engine::Screen::Size() * 0.5f;
  if (_missionHandler) _missionHandler->RandomizeMissions();
  FocusCurrentHouse();
}

void GlobalMapExplore::OnDisable() {
  if (_menuHandler) _menuHandler->CloseLastMenuOpened();
  if (_houseHandler && _houseHandler->buyPrompt) _houseHandler->buyPrompt->DeactivatePrompt();
  Selected = nullptr;
}

void GlobalMapExplore::FocusCurrentHouse() {
  auto* save = Game::Services::SaveService();
  if (!save) return;
  for (auto* marker : engine::FindObjectsOfType<GlobalMapHouseMarker>(true)) {
    if (marker->HouseId() != save->Data.LastEnteredHouseIndex) continue;
    MoveMarkerToFocalPoint(*marker);
    if (_hereMarker) {
      // Copying the anchored position puts the two in the same spot only while both hang under the
      // same parent with the same anchors.
      if (auto* here = _hereMarker->GetSceneObject().GetComponent<engine::RectTransform>(); here && marker->Rect())
        here->SetAnchoredPosition(marker->Rect()->AnchoredPosition());
      _hereMarker->GetSceneObject().SetActive(true);
    }
    return;
  }
}

void GlobalMapExplore::OnPointerDown(engine::PointerEventData& e) {
  if (e.Position.x <= static_cast<float>(engine::Screen::Width()) * 0.5f && _menuHandler)
    _menuHandler->CloseLastMenuOpened();
}

// Replaces the momentum instead of adding to it, so the latest drag event counts. A delta of 30
// pixels at canvas scale 1.5 and zoom 2 gives 10 units.
void GlobalMapExplore::OnDrag(engine::PointerEventData& e) {
  if (_isMovingInterest) return;
  // Screen pixels to canvas units, then to the zoomed picture's units.
  _dragMomentum = e.Delta / _canvasScaleFactor / _zoomValue;
}

void GlobalMapExplore::Update() {
  if (!_isMovingInterest) PanCamera();
}

void GlobalMapExplore::PanCamera() {
  if (!_map) return;
  engine::Vec2 p = _map->AnchoredPosition();
  engine::Vec2 m = _dragMomentum;
  const float length = m.Magnitude();
  // The full momentum is applied this frame and shortened by one unit for the next: a length of 5
  // moves the map by 5, 4, 3, 2 and 1, then stops. At length 1 or less it becomes zero, which also
  // avoids dividing by a zero length.
  _dragMomentum = length > 1 ? m - m / length : engine::Vec2{0, 0};
  const float limit = Limit(_zoomValue);
  _map->SetAnchoredPosition({std::clamp(p.x + m.x, -limit, limit), std::clamp(p.y + m.y, -limit, limit)});
}

void GlobalMapExplore::ClampMap() {
  if (!_map) return;
  const float limit = Limit(_zoomValue);
  engine::Vec2 p = _map->AnchoredPosition();
  _map->SetAnchoredPosition({std::clamp(p.x, -limit, limit), std::clamp(p.y, -limit, limit)});
}

void GlobalMapExplore::Zoom(float step) {
  if (!_map) return;
  auto* parent = _map->GetTransform().Parent();
  if (!parent) return;
  _isMovingInterest = true;
  // The new value counts at once, while the picture's scale needs the whole tween to reach it.
  // Markers and limits therefore already use the target zoom during the animation.
  _zoomValue = std::clamp(_zoomValue + step, _minZoom, _maxZoom);
  engine::Tweens::Kill(*parent);  // a new step starts from the scale reached
  Follow(engine::Tweens::Scale(*parent, engine::Vec3{_zoomValue, _zoomValue, _zoomValue}, kZoomSeconds));
}

void GlobalMapExplore::Follow(engine::Tween tween) {
  // The callbacks hold a reference they can test rather than a bare this, since the tween could
  // still call them after the screen is gone.
  engine::Ref<GlobalMapExplore> self(this);
  tween.SetEase(engine::Ease::OutCirc)
      .SetLink(*this)
      .OnUpdate([self] {
        if (self) self->ClampMap();
      })
      .OnComplete([self] {
        if (self) self->_isMovingInterest = false;
      });
}

void GlobalMapExplore::MoveMarkerToFocalPoint(const GlobalMapMarker& marker) {
  auto* rect = marker.Rect();
  if (!_map || !rect) return;
  _isMovingInterest = true;
  // Leftover glide is dropped, or the map would drift off the marker once the tween ends and
  // panning resumes.
  _dragMomentum = {0, 0};
  // The marker sits on the picture: the picture moves by the marker's offset from the centre.
  const float limit = Limit(_zoomValue);
  // A marker at (300, -100) sends the picture to (-300, 100). One at x = 2500 is cut to -2000, so
  // it stops short of the centre.
  engine::Vec2 target = -rect->AnchoredPosition();
  target = {std::clamp(target.x, -limit, limit), std::clamp(target.y, -limit, limit)};
  engine::Tweens::Kill(*_map);
  Follow(engine::Tweens::AnchorPos(*_map, target, kZoomSeconds));
}

void GlobalMapExplore::SelectedHouseMarker(GlobalMapHouseMarker& marker) {
  PlayClick();
  MoveMarkerToFocalPoint(marker);
  if (_houseHandler) _houseHandler->ShowHouseMenu(marker);
  Selected = &marker;
}

void GlobalMapExplore::SelectedMissionMarker(RandomMissionMapMarker& marker) {
  PlayClick();
  MoveMarkerToFocalPoint(marker);
  if (_menuHandler) _menuHandler->OpenMissionMenu(marker.MissionType);
  Selected = &marker;
}

void GlobalMapExplore::SelectedMarker(GlobalMapMarker& marker) {
  PlayClick();
  MoveMarkerToFocalPoint(marker);
  Selected = &marker;
}

// ---- markers ----

engine::RectTransform* GlobalMapMarker::Rect() const { return GetSceneObject().GetComponent<engine::RectTransform>(); }

void GlobalMapMarker::Update() {
  if (!_map) _map = GlobalMapExplore::Instance();
  if (!_map) return;
  const auto* selected = _map->Selected.Get();
  // With nothing selected all markers get the full colour; the dimming needs a selection that is
  // some other marker.
  if (_image) _image->SetColor(selected && selected != this ? _clear : _white);
  // The parent's zoom multiplies this scale, so zooms 1, 2 and 3 give 3, 4 and 3 on screen. A
  // maximum zoom of 4 or more would make the scale zero or negative.
  const float s = 4 - _map->ZoomValue();
  GetTransform().SetLocalScale({s, s, s});
}

void GlobalMapHouseMarker::Start() {
  if (_housesHandler && _houseMarkerImage) _houseMarkerImage->SetSprite(_housesHandler->GetHouseSprite(_houseName));
  if (auto* rect = Rect()) rect->SetPivot({0.5f, 0.5f});
}

void GlobalMapHereMarker::Update() {
  if (!_map) _map = GlobalMapExplore::Instance();
  if (!_map) return;
  const float s = 4 - _map->ZoomValue();
  GetTransform().SetLocalScale({s, s, s});
}

void GlobalMapHideOnZoom::Update() {
  if (!_map) _map = GlobalMapExplore::Instance();
  if (!_map || !_image) return;
  _currentZoom = _map->ZoomValue();
  // _previousZoom starts at -1, so the first frame with a map gets past this test and sets the
  // picture's state; later frames touch it only after a zoom step.
  if (std::abs(_currentZoom - _previousZoom) <= 1e-5f) return;
  _previousZoom = _currentZoom;
  _image->SetEnabled(_currentZoom < _zoomToShow);
}

}  // namespace Game::WorldMap
