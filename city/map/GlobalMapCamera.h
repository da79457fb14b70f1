// A camera-based way to look at the map (for a map laid out in the world instead of
// on the canvas): dragging with the primary button moves the camera so the point
// grabbed stays under the pointer, and the zoom steps change the orthographic size
// by _zoomStep within [_minZoom, _maxZoom] (ZoomIn adds, ZoomOut subtracts).
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"

namespace Game::WorldMap {

class GlobalMapCamera : public engine::Component {
 public:
  engine::Ref<engine::Camera> _camera;
  float _zoomStep = 1;
  float _minZoom = 2;
  float _maxZoom = 20;

  void ZoomIn();
  void ZoomOut();
  void Update() override;

 private:
  engine::Vec3 _dragOrigin{0, 0, 0};
};

}  // namespace Game::WorldMap
