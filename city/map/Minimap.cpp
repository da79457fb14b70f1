/*
 * Draws a map picture that slides and zooms beneath a player icon that turns, with one icon for
 * each registered point. World x and z become map x and y, MapPoint scales them to picture units,
 * and the picture's pivot and the icons' anchors both sit at the world origin, so player and
 * points share one coordinate system. Points and controller can start in either order: the
 * controller initializes the points it finds, a point adds itself once it finds a controller, and
 * HasPoint stops a second icon.
 */
#include "city/map/Minimap.h"

#include <algorithm>

#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"

namespace Game::Minimap {

using engine::Vec2;
using engine::Vec3;
using taConsole::ConsoleLog;

// ---- MinimapPlayer

Vec2 MinimapPlayer::ConvertedPosition() const {
  Vec3 p = GetTransform().Position();
  return {p.x, p.z};
}

// Measured about down, which flips the sign of a turn about up: facing +x gives -90. Update uses
// the result directly as the icon's z rotation.
float MinimapPlayer::ConvertedHeading() const {
  return Vec3::SignedAngle(Vec3::Forward(), GetTransform().Forward(), Vec3::Down());
}

void MinimapPlayer::Start() {
  if (!taJect::Container::HasBinding<MinimapController>()) return;
  if (auto* controller = taJect::Container::Find<MinimapController>()) controller->SetPlayer(*this);
}

// ---- MinimapController

void MinimapController::Awake() {
  // Bound in Awake so that the Start of a player or a point can already find the controller.
  taJect::Container::Bind<MinimapController>().To(this, *this);
  taJect::Container::Bind<Seams::IMinimapPlayerFactory>().To(static_cast<Seams::IMinimapPlayerFactory*>(this), *this);
}

void MinimapController::Start() {
  Code::GlobalControllers::GameData* data = nullptr;
  if (taJect::Container::TryResolvePermanent(data) && data && data->MinimapInfo) {
    const auto& info = *data->MinimapInfo;
    if (_mapRaw && !info.Map.empty()) _mapRaw->SetSprite(info.Map);
    _mapSize = info.MapSize;
    _mapRealWorldSize = info.MapRealWorldSize;
    _mapOrigin = info.MapOrigin;
    _maxZoom = info.MaxZoom;
    _minZoom = info.MinZoom;
  }
  // Sizes and zoom limits have to be final by now, since the starting zoom, the picture's layout
  // and the icons placed below are all taken from them.
  _zoomLevel = _maxZoom;
  LayOutPicture();
  PlaceWindow();
  for (MinimapPoint* point : engine::FindObjectsOfType<MinimapPoint>(true)) point->Initialize(*this);
}

// The zoom tween's callbacks hold a bare this, so it has to stop before the controller goes.
void MinimapController::OnDestroy() { _zoomTween.Kill(); }

// World units to picture units, each axis on its own: with a picture 1000 wide for a real width of
// 4000, x = 500 becomes 125. A real size of zero gives 0 instead of a division by zero.
Vec2 MinimapController::MapPoint(Vec2 world) const {
  auto scale = [](float v, float size, float real) { return real != 0 ? v * size / real : 0.f; };
  return {scale(world.x, _mapSize.x, _mapRealWorldSize.x), scale(world.y, _mapSize.y, _mapRealWorldSize.y)};
}

void MinimapController::LayOutPicture() {
  engine::Image* raw = _mapRaw.Get();
  if (!raw) return;
  auto* rect = raw->GetSceneObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->SetSizeDelta(_mapSize);
  // The world origin as a fraction of the picture. If the map starts at x = -1000 and is 4000
  // wide, the fraction is 0.25. PlaceIcon computes the same fraction for its anchors, and the two
  // have to stay equal or the icons shift against the picture.
  Vec2 pivot{_mapRealWorldSize.x != 0 ? -_mapOrigin.x / _mapRealWorldSize.x : 0,
             _mapRealWorldSize.y != 0 ? -_mapOrigin.y / _mapRealWorldSize.y : 0};
  rect->SetPivot(pivot);
}

void MinimapController::PlaceWindow() {
  if (_window && _windowRect) {
    _windowRect->SetAnchors(_window->Min01(), _window->Max01());
    // With no extra size the rect fills its anchors exactly, so the window's fractions alone
    // decide its place and size.
    _windowRect->SetSizeDelta({0, 0});
  }
}

engine::SceneObject* MinimapController::IconOf(const MinimapPoint& point) const {
  for (const auto& [p, icon] : _pointObjects)
    if (p.Get() == &point) return icon.Get();
  return nullptr;
}

bool MinimapController::HasPoint(const MinimapPoint& point) const {
  return std::any_of(_pointObjects.begin(), _pointObjects.end(), [&](const auto& e) { return e.first.Get() == &point; });
}

void MinimapController::PlaceIcon(MinimapPoint& point, engine::SceneObject& icon) {
  auto* rect = icon.GetComponent<engine::RectTransform>();
  if (!rect) return;
  Vec2 fraction{_mapRealWorldSize.x != 0 ? -_mapOrigin.x / _mapRealWorldSize.x : 0,
                _mapRealWorldSize.y != 0 ? -_mapOrigin.y / _mapRealWorldSize.y : 0};
  rect->SetAnchors(fraction, fraction);  // the world origin on the picture
  rect->SetAnchoredPosition(MapPoint(point.ConvertedPosition()));
  rect->SetSizeDelta({point.Size, point.Size});
}

void MinimapController::AddPoint(MinimapPoint& point) {
  if (HasPoint(point)) return;
  engine::Image* raw = _mapRaw.Get();
  engine::SceneObject* templ = _minimapPointTemplate.Get();
  if (!raw || !templ) {
    ConsoleLog::Log("[Minimap] No map picture or icon template: the point is not shown", ConsoleLog::LogType::Warning);
    return;
  }
  // As a child of the picture the icon travels with it, so player movement needs no work per icon.
  auto& icon = engine::Instantiate(*templ, &raw->GetTransform());
  icon.SetName("Point " + point.GetSceneObject().Name());
  if (auto* image = icon.GetComponent<engine::Image>()) {
    image->SetSprite(point.Icon());
    image->SetColor(point.Tint);
  }
  PlaceIcon(point, icon);
  // A point that is inactive now still gets its icon, only hidden; Update keeps the two in step
  // afterwards.
  icon.SetActive(point.GetSceneObject().ActiveInHierarchy());
  _pointObjects.emplace_back(&point, &icon);
}

void MinimapController::UpdatePosition(MinimapPoint& point) {
  if (auto* icon = IconOf(point)) PlaceIcon(point, *icon);
}

void MinimapController::UpdateSize(MinimapPoint& point, float scale) {
  if (auto* icon = IconOf(point)) icon->GetTransform().SetLocalScale({scale, scale, scale});
}

void MinimapController::RemovePoint(MinimapPoint& point) {
  auto it = std::find_if(_pointObjects.begin(), _pointObjects.end(), [&](const auto& e) { return e.first.Get() == &point; });
  if (it == _pointObjects.end()) return;
  if (auto* icon = it->second.Get()) engine::Destroy(*icon);
  _pointObjects.erase(it);
}

void MinimapController::SetPlayer(MinimapPlayer& player) {
  _player = &player;
  _initialized = true;
}

void MinimapController::AddPlayerMarker(engine::SceneObject& bikeObject, VelkoBike::VelkoBike& bike) {
  auto* player = bikeObject.GetComponent<MinimapPlayer>();
  // An existing component is reused, so calling this again for the same bike only replaces the
  // Bike reference.
  if (!player) player = &bikeObject.AddComponent<MinimapPlayer>();
  player->Bike = &bike;
}

void MinimapController::Enable() { GetSceneObject().SetActive(true); }
void MinimapController::Disable() { GetSceneObject().SetActive(false); }

void MinimapController::Update() {
  if (!_initialized) return;
  MinimapPlayer* player = _player.Get();
  if (!player) return;  // the bike is gone: the map stays where it was

  if (_playerIcon) _playerIcon->GetTransform().SetLocalEulerAngles({0, 0, player->ConvertedHeading()});
  // The picture moves opposite to the player: a player at picture point (250, 100) puts it at
  // (-250, -100), which brings that spot to the anchor.
  if (auto* raw = _mapRaw.Get())
    if (auto* rect = raw->GetSceneObject().GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(MapPoint(player->ConvertedPosition()) * -1.f);
  if (_window && _window->Follow(player->ConvertedPosition())) PlaceWindow();
  if (_zoomRect) _zoomRect->GetTransform().SetLocalScale({_zoomLevel, _zoomLevel, _zoomLevel});

  VelkoBike::VelkoBike* bike = player->Bike.Get();
  const float speed = bike ? bike->CurrentAirSpeedKph() : 0;
  const bool fast = speed >= kFastKph;
  for (size_t i = 0; i < _pointObjects.size(); ++i) {
    auto& [point, icon] = _pointObjects[i];
    if (!point || !icon) {
      // The point went with its object: its icon goes too, at most one per frame.
      if (auto* orphan = icon.Get()) engine::Destroy(*orphan);
      _pointObjects.erase(_pointObjects.begin() + static_cast<std::ptrdiff_t>(i));
      // The erase invalidates the references into the list, so the pass ends here. The remaining
      // points and the zoom step below wait for the next frame.
      return;
    }
    icon->SetActive(point->GetSceneObject().ActiveInHierarchy());
    // Icons double in size on the frame the map starts to zoom out and return to normal as soon as
    // the bike is slow again. While it stays fast below full zoom neither branch applies and the
    // size is kept.
    if (fast && _zoomLevel >= _maxZoom)
      point->SetScale(2);
    else if (!fast && _zoomLevel < _maxZoom)
      point->SetScale(1);
  }

  // Zooming out starts only from full zoom. A bike that speeds up halfway through the zoom back in
  // therefore sees that tween finish first, and then the map goes out again.
  if (fast && _zoomLevel >= _maxZoom) {
    _zoomTween.Complete();
    _zoomingIn = false;
    _zoomTween = engine::Tweens::To([this] { return _zoomLevel; }, [this](float v) { _zoomLevel = v; }, _minZoom,
                                    kZoomSeconds);
  } else if (!fast && _zoomLevel < _maxZoom && !(_zoomingIn && _zoomTween.IsActive())) {
    // One tween back in (not a new one every frame): it reaches the full zoom in a second.
    _zoomTween.Kill();
    // The flag stays set after the tween has ended, which is why the condition above also asks
    // whether the tween is active.
    _zoomingIn = true;
    _zoomTween = engine::Tweens::To([this] { return _zoomLevel; }, [this](float v) { _zoomLevel = v; }, _maxZoom,
                                    kZoomSeconds);
  }
}

// ---- MinimapPoint

Vec2 MinimapPoint::ConvertedPosition() const {
  Vec3 p = GetTransform().Position();
  return {p.x, p.z};
}

namespace {
// The scene's minimap, quietly null in a level without one.
MinimapController* Bound() {
  return taJect::Container::HasBinding<MinimapController>() ? taJect::Container::Find<MinimapController>() : nullptr;
}
}  // namespace

MinimapController* MinimapPoint::Controller() {
  // Looked up again for as long as the reference is empty, so a controller that appears later, or
  // replaces a destroyed one, is still found.
  if (!_minimapController) _minimapController = Bound();
  return _minimapController.Get();
}

void MinimapPoint::Initialize(MinimapController& controller) {
  _minimapController = &controller;
  // A point taken off with Remove stays off even when the controller starts after that call.
  if (!_removed && !controller.HasPoint(*this)) controller.AddPoint(*this);
}

void MinimapPoint::Add() {
  // The flag is cleared even without a controller, so the point can still be registered by a later
  // Initialize, Start or update.
  _removed = false;
  if (auto* c = Controller()) c->AddPoint(*this);
}

void MinimapPoint::Remove() {
  _removed = true;
  if (auto* c = Controller()) c->RemovePoint(*this);
}

// Also repairs registration: a point whose icon is missing is added again here, unless Remove took
// it off.
void MinimapPoint::UpdatePointPosition() {
  MinimapController* c = _minimapController.Get();
  if (!c) {
    _minimapController = Bound();
    return;  // placing starts next frame
  }
  if (c->HasPoint(*this))
    c->UpdatePosition(*this);
  else if (!_removed)
    c->AddPoint(*this);
}

void MinimapPoint::SetScale(float scale) {
  if (auto* c = Controller()) c->UpdateSize(*this, scale);
}

void MinimapPoint::Start() {
  if (_removed) return;
  if (auto* c = Bound()) {
    _minimapController = c;
    if (!c->HasPoint(*this)) c->AddPoint(*this);
  }
}

void MinimapPoint::Update() {
  // A point without this flag keeps the position its icon was given when added, until
  // UpdatePointPosition is called for it.
  if (UpdateEveryFrame) UpdatePointPosition();
}

}  // namespace Game::Minimap
