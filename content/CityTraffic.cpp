#include "content/CityTraffic.h"

#include <cmath>
#include <string>

#include "city/traffic/CarWheels.h"
#include "city/traffic/Path.h"
#include "city/traffic/PathCarActor.h"
#include "city/traffic/PathNode.h"
#include "city/traffic/TrafficController.h"
#include "content/CityLevel.h"
#include "content/GameServices.h"
#include "content/RideLooks.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using engine::Vec3;

constexpr int kCarTemplates = 3;
constexpr float kWallZ = 320;
constexpr float kStreetLength = 70;  // control points at most this far apart on a straight

float StreetX(int i) { return CityLevel::AvenueX + CityLevel::BlockPitch * static_cast<float>(i); }
float Offset(int i) { return i == 0 ? CityTraffic::AvenueLaneOffset : CityTraffic::LaneOffset; }
float CrossZ(int k) { return CityLevel::StartZ - CityLevel::BlockPitch * 2 + CityLevel::BlockPitch * static_cast<float>(k); }
int LastCross() {
  return static_cast<int>(std::floor((CityLevel::AvenueEndZ - CrossZ(0)) / CityLevel::BlockPitch));
}

// The last cross street well before the wall, and the first well after it that is no
// band boundary (the outer ring's lanes there must not double an inner ring's).
int WallBefore() { return static_cast<int>(std::floor((kWallZ - 10 - CrossZ(0)) / CityLevel::BlockPitch)); }
int WallAfter() {
  int i = WallBefore() + 1;
  while (CrossZ(i) <= kWallZ + 10 || i % CityTraffic::BlocksPerBand == 0) ++i;
  return i;
}

// Right turns all round: north on the west street, east, south on the east street, west.
std::vector<Vec3> InnerRing(int west, int east, float z0, float z1) {
  float xa = StreetX(west) + Offset(west), xb = StreetX(east) - Offset(east);
  float za = z0 + CityTraffic::LaneOffset, zb = z1 - CityTraffic::LaneOffset;
  return {{xa, 0, za}, {xa, 0, zb}, {xb, 0, zb}, {xb, 0, za}};
}

void AddControlPoints(engine::SceneObject& laneObject, taTraffic::Path& lane, const std::vector<Vec3>& corners) {
  // Per corner: a point before it and one after it, joined by a curve; straights between
  // them split into pieces of at most kStreetLength.
  const size_t n = corners.size();
  std::vector<Vec3> points;
  std::vector<bool> turnStarts;  // the segment from this point is a corner curve
  for (size_t i = 0; i < n; ++i) {
    Vec3 c = corners[i], next = corners[(i + 1) % n];
    Vec3 leg = next - c;
    float length = leg.Magnitude();
    Vec3 dir = leg * (1.f / length);
    Vec3 a = c + dir * CityTraffic::CornerRadius, b = next - dir * CityTraffic::CornerRadius;
    int pieces = std::max(1, static_cast<int>(std::ceil(Vec3::Distance(a, b) / kStreetLength)));
    for (int p = 0; p < pieces; ++p) {
      points.push_back(Vec3::Lerp(a, b, static_cast<float>(p) / static_cast<float>(pieces)));
      turnStarts.push_back(false);
    }
    points.push_back(b);
    turnStarts.push_back(true);
  }
  std::vector<taTraffic::PathNode*> nodes;
  for (size_t i = 0; i < points.size(); ++i) {
    auto& o = engine::SceneObject::Create("Lane Point " + std::to_string(i), &laneObject.GetTransform());
    o.GetTransform().SetPosition(points[i]);
    nodes.push_back(&o.AddComponent<taTraffic::PathNode>());
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    taTraffic::PathNode& node = *nodes[i];
    taTraffic::PathNode& next = *nodes[(i + 1) % nodes.size()];
    node.Connection = &next;
    Vec3 from = points[i], to = points[(i + 1) % points.size()];
    if (turnStarts[i]) {
      // Handles along the incoming and outgoing legs: a quarter circle, near enough.
      Vec3 in = (from - points[(i + points.size() - 1) % points.size()]);
      Vec3 out = (points[(i + 2) % points.size()] - to);
      float k = CityTraffic::CornerRadius * 0.55f;
      node.ControlPointAOffset = in * (k / in.Magnitude());
      node.ControlPointBOffset = out * (-k / out.Magnitude());
      node.Resolution = 4;
    } else {
      Vec3 third = (to - from) * (1.f / 3.f);
      node.ControlPointAOffset = third;
      node.ControlPointBOffset = third * -1.f;
      node.Resolution = std::max(2, static_cast<int>(std::round(Vec3::Distance(from, to) / 7.f)));
    }
    lane.Nodes.emplace_back(&node);
  }
}

}  // namespace

std::vector<std::vector<Vec3>> CityTraffic::LaneCorners() {
  std::vector<std::vector<Vec3>> rings;
  const int last = LastCross();
  // Inner rings, column by column, in bands of BlocksPerBand blocks.
  for (int west = -2; west < 2; ++west) {
    for (int k = 0; k < last; k += BlocksPerBand) {
      int top = std::min(k + BlocksPerBand, last);
      float z0 = CrossZ(k), z1 = CrossZ(top);
      if (west == -2 && z0 < kWallZ && z1 > kWallZ) {
        // Stop short of the wall: up to the last cross street before it.
        if (WallBefore() > k) rings.push_back(InnerRing(west, west + 1, z0, CrossZ(WallBefore())));
        continue;
      }
      rings.push_back(InnerRing(west, west + 1, z0, z1));
    }
  }
  // Around the whole grid on the outer lanes (left turns): north on the east street,
  // west along the top, south on the west street, east along the bottom; split at the wall
  // so that the west leg never meets it.
  float xa = StreetX(-2) - LaneOffset, xb = StreetX(2) + LaneOffset;
  auto outer = [&](float z0, float z1) {
    return std::vector<Vec3>{{xb, 0, z0 - LaneOffset}, {xb, 0, z1 + LaneOffset}, {xa, 0, z1 + LaneOffset},
                             {xa, 0, z0 - LaneOffset}};
  };
  rings.push_back(outer(CrossZ(0), CrossZ(WallBefore())));
  rings.push_back(outer(CrossZ(WallAfter()), CrossZ(last)));
  return rings;
}

void CityTraffic::RegisterCars() {
  if (engine::Prefabs::Find("Traffic/Car 0")) return;
  for (int t = 0; t < kCarTemplates; ++t) {
    engine::Prefabs::Register("Traffic/Car " + std::to_string(t), [t](engine::SceneObject& root) {
      static const engine::Color paints[kCarTemplates] = {{0.75f, 0.1f, 0.1f, 1}, {0.9f, 0.9f, 0.92f, 1},
                                                          {0.15f, 0.3f, 0.65f, 1}};
      int carLayer = engine::LayerMask::NameToLayer("Car");
      root.SetLayer(carLayer);
      auto& body = root.AddComponent<engine::RigidBody>();
      body.SetMass(1200);
      body.SetCenterOfMass({0, 0.45f, 0});
      auto& box = root.AddComponent<engine::BoxCollider>();
      const Vec3 size{1.8f, 1.2f, 4.2f};
      box.SetCenter({0, 1.1f, 0});
      box.SetSize(size);

      auto& shell = engine::SceneObject::Create("Body", &root.GetTransform());
      shell.SetLayer(carLayer);
      shell.GetTransform().SetLocalPosition({0, 1.1f, 0});
      auto& renderer = shell.AddComponent<engine::MeshRenderer>();
      renderer.SetMesh(RideLooks::BoxMesh(size));
      renderer.SetSharedMaterial(engine::Material::Create("Traffic Paint " + std::to_string(t), paints[t]));

      auto& wheels = root.AddComponent<taTraffic::CarWheels>();
      wheels._rigidbody = &body;
      auto tyre = engine::Material::Create("Tyre", {0.05f, 0.05f, 0.05f, 1});
      engine::WheelSettings settings;
      settings.Radius = 0.35f;
      settings.SuspensionDistance = 0.25f;
      settings.LayerMask = engine::LayerMask::GetMask({"Default", "Road"});
      const Vec3 mounts[4] = {{0.8f, 0.5f, 1.35f}, {-0.8f, 0.5f, 1.35f}, {0.8f, 0.5f, -1.35f}, {-0.8f, 0.5f, -1.35f}};
      for (int i = 0; i < 4; ++i) {
        auto& w = engine::SceneObject::Create("Wheel " + std::to_string(i), &root.GetTransform());
        w.SetLayer(carLayer);
        w.GetTransform().SetLocalPosition(mounts[i]);
        auto& collider = w.AddComponent<engine::WheelCollider>();
        collider.SetSettings(settings);
        wheels._wheels[i] = &collider;
        auto& visual = engine::SceneObject::Create("Wheel Model " + std::to_string(i), &root.GetTransform());
        auto& tyreModel = engine::SceneObject::Create("Tyre", &visual.GetTransform());
        auto& r = tyreModel.AddComponent<engine::MeshRenderer>();
        r.SetMesh(RideLooks::BoxMesh({0.7f, 0.7f, 0.25f}));
        r.SetSharedMaterial(tyre);
        wheels._wheelVisuals[i] = &visual;
      }
      root.AddComponent<taTraffic::AntiRollBar>();
      // A bike squeezing past at speed is a close call, as with a parked car.
      AddCarPassBy(root, {0, 1.1f, 0}, true);

      auto& actor = root.AddComponent<taTraffic::PathCarActor>();
      actor._wheels = &wheels;
      actor._mainRenderer = &renderer;
      actor._carLayer = engine::LayerMask::GetMask({"Car", "Bike", "Player"});
    });
  }
}

void CityTraffic::Build() {
  RegisterCars();
  auto& traffic = engine::SceneObject::Create("Traffic");
  auto& controller = traffic.AddComponent<taTraffic::TrafficController>();
  for (int t = 0; t < kCarTemplates; ++t) controller._cars.push_back(engine::Prefabs::Find("Traffic/Car " + std::to_string(t)));
  int n = 0;
  for (const auto& corners : LaneCorners()) AddLane(controller, corners, "Lane " + std::to_string(n++));
}

void CityTraffic::AddLane(taTraffic::TrafficController& controller, const std::vector<Vec3>& corners,
                          const std::string& name) {
  auto& laneObject = engine::SceneObject::Create(name, &controller.GetTransform());
  auto& lane = laneObject.AddComponent<taTraffic::Path>();
  lane.SetCarLayerMask(engine::LayerMask::GetMask({"Car", "Bike"}));
  AddControlPoints(laneObject, lane, corners);
  controller._paths.emplace_back(&lane);
}

}  // namespace content
