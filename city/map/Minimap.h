// The level HUD's minimap. The map picture slides under a fixed player arrow that turns
// with the bike; points of interest sit on the picture as icons; the map zooms out
// (and icons double) while the bike goes 40 km/h or more, and back in below that.
//
// Map coordinates: world (x, z) -> (x * MapSize.x / MapRealWorldSize.x,
// z * MapSize.y / MapRealWorldSize.y) on the picture, measured from the world origin;
// world x goes right and z up. The picture's bottom-left corner is world MapOrigin.
//
// MinimapController is bound in the container for the scene (also as the bike's
// IMinimapPlayerFactory). A MinimapPlayer registers itself when it starts; a
// MinimapPoint adds itself when it starts, and its owner removes it; a point whose
// component is destroyed is dropped (its icon with it) on the next update that meets it.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bike/seams/RideSeams.h"
#include "city/entities/MinimapPointSeam.h"
#include "city/map/MinimapPicture.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace VelkoBike {
class VelkoBike;
}

namespace Game::Minimap {

class MinimapPoint;

class MinimapPlayer : public engine::Component {
 public:
  engine::Ref<VelkoBike::VelkoBike> Bike;

  engine::Vec2 ConvertedPosition() const;
  // Degrees from the world forward axis to the bike's, about the world down axis.
  float ConvertedHeading() const;

  void Start() override;
};

class MinimapController : public engine::Component, public Seams::IMinimapPlayerFactory {
 public:
  static constexpr float kFastKph = 40;
  static constexpr float kZoomSeconds = 1;

  engine::Ref<engine::SceneObject> _minimapPointTemplate;  // an inactive Image object
  engine::Ref<engine::RectTransform> _minimapRect;
  engine::Ref<engine::RectTransform> _zoomRect;
  engine::Ref<engine::Image> _playerIcon;
  engine::Ref<engine::Image> _mapRaw;
  // When set, the part of the picture around the player, in an image on _windowRect
  // (a child of the picture's rect, anchored to the part it shows).
  std::shared_ptr<MinimapWindow> _window;
  engine::Ref<engine::RectTransform> _windowRect;
  engine::Vec2 _mapSize{320, 320};
  engine::Vec2 _mapRealWorldSize{2937.805f, 2981.304f};
  engine::Vec2 _mapOrigin{0, 0};  // world (x, z) at the picture's bottom-left corner
  float _maxZoom = 17;
  float _minZoom = 8;

  // World (x, z) to the picture's coordinates.
  engine::Vec2 MapPoint(engine::Vec2 world) const;
  float ZoomLevel() const { return _zoomLevel; }
  bool Initialized() const { return _initialized; }
  size_t PointCount() const { return _pointObjects.size(); }
  engine::SceneObject* IconOf(const MinimapPoint& point) const;

  void AddPoint(MinimapPoint& point);
  void RemovePoint(MinimapPoint& point);
  bool HasPoint(const MinimapPoint& point) const;
  void UpdatePosition(MinimapPoint& point);
  void UpdateSize(MinimapPoint& point, float scale);
  void SetPlayer(MinimapPlayer& player);
  void Enable();
  void Disable();

  // IMinimapPlayerFactory: a MinimapPlayer on the bike's object.
  void AddPlayerMarker(engine::SceneObject& bikeObject, VelkoBike::VelkoBike& bike) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Sizes the picture and puts the world origin at its pivot.
  void LayOutPicture();
  void PlaceWindow();
  void PlaceIcon(MinimapPoint& point, engine::SceneObject& icon);

  float _zoomLevel = 17;
  bool _initialized = false;
  engine::Ref<MinimapPlayer> _player;
  std::vector<std::pair<engine::Ref<MinimapPoint>, engine::Ref<engine::SceneObject>>> _pointObjects;
  engine::Tween _zoomTween;
  bool _zoomingIn = false;
};

class MinimapPoint : public engine::Cloneable<MinimapPoint>, public Seams::IMinimapPoint {
 public:
  std::string _icon;  // sprite name
  bool UpdateEveryFrame = false;
  float Size = 2;
  engine::Color Tint = engine::Color::White();

  const std::string& Icon() const { return _icon; }
  engine::Vec2 ConvertedPosition() const;

  // Remembers controller and adds this point when it is not shown yet.
  void Initialize(MinimapController& controller);
  void Add() override;
  void Remove() override;
  // Re-places the icon (adds it when it was never added or removed by its owner).
  void UpdatePointPosition() override;
  void SetScale(float scale);

  void Start() override;
  void Update() override;

 private:
  MinimapController* Controller();
  engine::Ref<MinimapController> _minimapController;
  bool _removed = false;
};

}  // namespace Game::Minimap
