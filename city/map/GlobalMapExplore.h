// The world map screen of the hub: a large picture of the city that the player drags
// (it glides on, slowing by one unit a frame) and zooms in steps of 0.5 from 1 to 3,
// with markers for the player's houses, the random deliveries on offer and fixed
// places. Touching a marker brings it to the screen centre and opens its popup; a
// touch on the left half of the map closes the open popup. The map never leaves
// +-min(zoom x 2000, 2000) on either axis. Markers are half transparent while another
// marker is selected and keep their size on screen roughly constant (scale 4 - zoom).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/state/MissionKinds.h"

namespace Game::WorldMap {

class GlobalMapMarker;
class GlobalMapHouseMarker;
class GlobalMapHereMarker;
class RandomMissionMapMarker;
class WorldMapHousesHandler;
class WorldMapMissionHandler;
class WorldMapMenuHandler;

inline constexpr float kZoomStep = 0.5f;
inline constexpr float kZoomSeconds = 0.6f;
inline constexpr float kMapLimit = 2000;
inline constexpr const char* kMapClickSfx = "UI/Map_Click";

class GlobalMapExplore : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  static GlobalMapExplore* Instance();

  engine::Ref<engine::RectTransform> _map;  // the picture; its parent is scaled for zoom
  engine::Ref<WorldMapHousesHandler> _houseHandler;
  engine::Ref<WorldMapMissionHandler> _missionHandler;
  engine::Ref<WorldMapMenuHandler> _menuHandler;
  engine::Ref<GlobalMapHereMarker> _hereMarker;
  float _minZoom = 1;
  float _maxZoom = 3;
  engine::Ref<GlobalMapMarker> Selected;

  float ZoomValue() const { return _zoomValue; }
  bool IsMovingInterest() const { return _isMovingInterest; }
  engine::Vec2 DragMomentum() const { return _dragMomentum; }
  // How far the map may move from the centre on each axis at a zoom.
  static float Limit(float zoom);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void ZoomIn() { Zoom(+kZoomStep); }
  void ZoomOut() { Zoom(-kZoomStep); }
  void SelectedHouseMarker(GlobalMapHouseMarker& marker);
  void SelectedMissionMarker(RandomMissionMapMarker& marker);
  void SelectedMarker(GlobalMapMarker& marker);
  // Tweens the map so that the marker comes to the screen centre.
  void MoveMarkerToFocalPoint(const GlobalMapMarker& marker);

  void Awake() override;
  void Start() override;  // registers "mapHouse N": taps house N's marker (scripted runs)
  void OnEnable() override;
  void OnDisable() override;  // the open popup closes with the screen
  void Update() override;
  void OnDestroy() override;

 private:
  void Zoom(float step);
  // Runs a zoom or focus tween: out-circ, the map kept inside its limits, drags paused till it ends.
  void Follow(engine::Tween tween);
  void ClampMap();
  void PanCamera();
  void FocusCurrentHouse();

  bool _isMovingInterest = false;
  engine::Vec2 _dragMomentum{0, 0};
  engine::Vec2 _centerPosition{0, 0};
  float _canvasScaleFactor = 1;
  float _zoomValue = 1;
};

// A marker on the map picture (a direct child of it).
class GlobalMapMarker : public engine::Component {
 public:
  engine::Ref<GlobalMapExplore> _map;
  engine::Ref<engine::Image> _image;
  engine::Color _white{1, 1, 1, 1};
  engine::Color _clear{1, 1, 1, 0.5f};

  engine::RectTransform* Rect() const;
  void Update() override;
};

class RandomMissionMapMarker : public GlobalMapMarker {
 public:
  Game::Missions::MissionContentMain MissionType = Game::Missions::MissionContentMain::Aleatorio;
};

class GlobalMapHouseMarker : public GlobalMapMarker {
 public:
  engine::Ref<WorldMapHousesHandler> _housesHandler;
  int _houseName = 0;  // the house index
  engine::Ref<engine::Image> _houseMarkerImage;

  int HouseId() const { return _houseName; }
  void Start() override;
};

// "You are here": on the current house's marker.
class GlobalMapHereMarker : public engine::Component {
 public:
  engine::Ref<GlobalMapExplore> _map;
  void Update() override;
};

// A picture shown only below a zoom (labels of small places).
class GlobalMapHideOnZoom : public engine::Component {
 public:
  float _zoomToShow = 2;
  engine::Ref<GlobalMapExplore> _map;
  engine::Ref<engine::Image> _image;
  void Update() override;

 private:
  float _previousZoom = -1;
  float _currentZoom = 1;
};

}  // namespace Game::WorldMap
