/*
 * Builds the scenes that the traffic tests drive through. SetUp registers the car prefabs that
 * Controller later finds by name, and lays a road under the lanes. Lane and DeferredLane make the
 * same ring of control points through one helper and differ only in when it runs. Controller
 * stores itself in Traffic, which Player and ActiveCars read, so it has to be called before Player
 * for the marker to reach it.
 */
#include "tests/city/traffic/TrafficTestSupport.h"

#include <string>

#include "content/CityTraffic.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "framework/injection/Container.h"

namespace traffic_test {

using engine::Vec3;

void TrafficTest::SetUp() {
  EngineTest::SetUp();
  taJect::Container::Initialize();
  content::CityTraffic::RegisterCars();
  auto& ground = engine::SceneObject::Create("Road");
  ground.SetLayer(engine::LayerMask::NameToLayer("Road"));
  // The box is 1 m high and centred at -0.5, so its top face is at y = 0, the height of the tests'
  // lanes.
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({4000, 1, 4000});
}

namespace {

// Works in two passes because a point's Connection may be one that comes later in the list. The
// modulo joins the last point to the first.
void AddPoints(taTraffic::Path& lane, const std::vector<Vec3>& points, int resolution) {
  engine::SceneObject& o = lane.GetSceneObject();
  std::vector<taTraffic::PathNode*> nodes;
  for (size_t i = 0; i < points.size(); ++i) {
    auto& p = engine::SceneObject::Create("Point " + std::to_string(i), &o.GetTransform());
    p.GetTransform().SetPosition(points[i]);
    nodes.push_back(&p.AddComponent<taTraffic::PathNode>());
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Handles at one and two thirds of a segment make the Bezier a straight line with evenly
    // spaced samples. From z = 0 to 40 they sit at 13.3 and 26.7, and resolution 4 samples 0, 10,
    // 20 and 30.
    Vec3 third = (points[(i + 1) % points.size()] - points[i]) * (1.f / 3.f);
    nodes[i]->Connection = nodes[(i + 1) % nodes.size()];
    nodes[i]->ControlPointAOffset = third;
    nodes[i]->ControlPointBOffset = third * -1.f;
    nodes[i]->Resolution = resolution;
    lane.Nodes.emplace_back(nodes[i]);
  }
}

taTraffic::Path& NewLane() {
  auto& o = engine::SceneObject::Create("Lane");
  auto& lane = o.AddComponent<taTraffic::Path>();
  lane.SetCarLayerMask(engine::LayerMask::GetMask({"Car"}));
  return lane;
}

}  // namespace

taTraffic::Path& TrafficTest::Lane(const std::vector<Vec3>& points, int resolution) {
  taTraffic::Path& lane = NewLane();
  AddPoints(lane, points, resolution);
  return lane;
}

taTraffic::Path& TrafficTest::DeferredLane(const std::vector<Vec3>& points, int resolution) {
  taTraffic::Path& lane = NewLane();
  // The bounds start from the first point, so the list must not be empty.
  Vec3 min = points.front(), max = min;
  for (const Vec3& p : points) min = Vec3::Min(min, p), max = Vec3::Max(max, p);
  // The points are captured by copy because the callback can run after the caller's vector is
  // gone. The bounds are passed along since no control point exists yet to measure.
  lane.DeferNodes([points, resolution](taTraffic::Path& l) { AddPoints(l, points, resolution); }, min, max);
  return lane;
}

taTraffic::TrafficController& TrafficTest::Controller(const std::vector<taTraffic::Path*>& lanes) {
  auto& o = engine::SceneObject::Create("Traffic");
  auto& c = o.AddComponent<taTraffic::TrafficController>();
  for (int t = 0; t < 3; ++t) c._cars.push_back(engine::Prefabs::Find("Traffic/Car " + std::to_string(t)));
  for (auto* lane : lanes) c._paths.emplace_back(lane);
  Traffic = &c;
  return c;
}

engine::SceneObject& TrafficTest::Player(const Vec3& at) {
  auto& o = engine::SceneObject::Create("Player");
  o.GetTransform().SetPosition(at);
  // Without a controller the marker is still created, but nothing is told about it.
  if (Traffic) Traffic->SetPlayerTransform(&o.GetTransform());
  return o;
}

engine::SceneObject& TrafficTest::ParkedCar(const Vec3& at) {
  auto& o = engine::SceneObject::Create("Parked Car");
  o.SetLayer(engine::LayerMask::NameToLayer("Car"));
  o.GetTransform().SetPosition(at);
  // At 1.5 m high, the box rests on the road when its object is placed at y = 0.75.
  o.AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.5f, 4.2f});
  return o;
}

// Declared by hand, so the signature has to match the definition there; a mismatch shows up only
// when linking.
engine::SceneObject& MainCameraAt(const Vec3& at, const Vec3& target);  // TrafficTestCamera.cpp

engine::SceneObject& TrafficTest::MainCamera(const Vec3& at, const Vec3& target) { return MainCameraAt(at, target); }

// The pool also holds cars that are not driving, so inactive actors and empty references are left
// out. Without a controller the list is empty.
std::vector<taTraffic::PathCarActor*> TrafficTest::ActiveCars() const {
  std::vector<taTraffic::PathCarActor*> out;
  if (!Traffic) return out;
  for (auto& car : Traffic->Actors())
    if (car && car->GetSceneObject().ActiveSelf()) out.push_back(car.Get());
  return out;
}

}  // namespace traffic_test
