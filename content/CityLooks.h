// The city level's looks, given to each object as the level builds it: boxes share one
// mesh per size (so equal boxes draw in one instanced batch), buildings get varied
// facades with window bands and a roof, parked cars glass, wheels and lights, cones a
// cone shape, the blocks pavements, the streets lane markings, the avenue street
// lights; and the city's sky (a clear day). Purely visual: nothing here has a collider
// or a body, so the level rides exactly as it would bare. One CityLooks holds the
// materials and meshes of one build.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "content/LevelSky.h"
#include "engine/math/Vec.h"

namespace engine {
class Material;
class Mesh;
class SceneObject;
}  // namespace engine

namespace content {

class CityLooks {
 public:
  static constexpr engine::Color Sky{0.55f, 0.72f, 0.93f};
  static constexpr engine::Color Pavement{0.58f, 0.57f, 0.55f};
  static constexpr engine::Color Marking{0.93f, 0.93f, 0.88f};
  static constexpr float FogStart = 120;
  static constexpr float FogEnd = 650;
  // A clear day: sun from the south-west, a sky-coloured haze that hides the far end.
  static constexpr LevelSky Day{Sky, FogStart, FogEnd, {48, -35, 0}, 1.1f, {0.45f, 0.47f, 0.52f}};

  CityLooks();

  // The facade of building number n and the paint of parked car number n: one of a few
  // colours, picked by the number.
  const std::shared_ptr<engine::Material>& Facade(int n) const { return _facades[n % _facades.size()]; }
  const std::shared_ptr<engine::Material>& CarPaint(int n) const { return _carPaints[n % _carPaints.size()]; }
  // A building box of the given size: window bands and a roof.
  void DressBuilding(engine::SceneObject& building, const engine::Vec3& size);
  // A parked car box: glass, four wheels, head- and taillights.
  void DressParkedCar(engine::SceneObject& car, const engine::Vec3& size);
  // A cone box: a cone shape with a white stripe.
  void DressCone(engine::SceneObject& cone);
  // The street grid the looks follow: streets along z every BlockPitch from the avenue
  // (AvenueWidth wide) out to two side streets (SideWidth wide) each way, from ZMin to ZMax.
  struct Streets {
    float AvenueX, AvenueWidth, SideWidth, BlockPitch, ZMin, ZMax;
  };
  // Pavements on the blocks, lane markings on the streets and the avenue's street
  // lights, under one "City Looks" object.
  void BuildStreetLooks(const Streets& streets);

 private:
  using Mat = std::shared_ptr<engine::Material>;
  std::vector<Mat> _facades, _carPaints;
  Mat _roof, _glass, _tyre, _stripe, _headlight, _taillight, _pavement, _marking, _pole, _lamp;
  std::shared_ptr<engine::Mesh> _wheel, _stripeMesh, _cone;
  std::vector<std::pair<engine::Vec3, std::shared_ptr<engine::Mesh>>> _windowBands;  // one mesh per building size

  std::shared_ptr<engine::Mesh> WindowBands(const engine::Vec3& size);
};

}  // namespace content
