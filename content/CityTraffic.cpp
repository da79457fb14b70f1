#include "content/CityTraffic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "city/traffic/CarWheels.h"
#include "city/traffic/Path.h"
#include "city/traffic/PathCarActor.h"
#include "city/traffic/PathNode.h"
#include "city/traffic/TrafficController.h"
#include "content/CityDistricts.h"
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
#include "framework/console/ConsoleLog.h"

namespace content {

namespace {

using engine::Vec3;

constexpr int kCarTemplates = 3;
constexpr float kWallZ = 320;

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

// The points of a leg from a to b (b last, a not), straight in plan: flat legs at most
// spacing apart; hill legs on the street surface, with a point where the leg
// crosses a favela street line (the surface bends there) and at most HillPointSpacing apart.
void LegPoints(const Vec3& a, const Vec3& b, bool hill, float spacing, std::vector<Vec3>& out) {
  const float length = Vec3::Distance(a, b);
  if (!hill) {
    int pieces = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    for (int p = 1; p <= pieces; ++p) out.push_back(Vec3::Lerp(a, b, static_cast<float>(p) / static_cast<float>(pieces)));
    return;
  }
  std::vector<float> cuts{0, 1};
  auto lines = [&](float from, float to, float origin) {
    if (std::fabs(to - from) < 1e-4f) return;
    float lo = std::min(from, to), hi = std::max(from, to);
    for (float l = origin + CityDistricts::FavelaPitch * std::ceil((lo - origin) / CityDistricts::FavelaPitch); l < hi;
         l += CityDistricts::FavelaPitch)
      if (l > lo) cuts.push_back((l - from) / (to - from));
  };
  lines(a.x, b.x, CityDistricts::Favela.XMin);
  lines(a.z, b.z, CityDistricts::Favela.ZMin);
  std::sort(cuts.begin(), cuts.end());
  for (size_t c = 1; c < cuts.size(); ++c) {
    float t0 = cuts[c - 1], t1 = cuts[c];
    if ((t1 - t0) * length < 0.5f && c + 1 < cuts.size()) continue;
    int pieces = std::max(1, static_cast<int>(std::ceil((t1 - t0) * length / CityTraffic::HillPointSpacing)));
    for (int p = 1; p <= pieces; ++p) {
      Vec3 q = Vec3::Lerp(a, b, t0 + (t1 - t0) * static_cast<float>(p) / static_cast<float>(pieces));
      q.y = CityDistricts::FavelaStreetHeight(q.x, q.z);
      out.push_back(q);
    }
  }
}

// A lane's control points in driving order; per point whether the segment from it is a
// corner curve, and that curve's radius.
struct LanePlan {
  std::vector<Vec3> points;
  std::vector<bool> turnStarts;
  std::vector<float> turnRadius;
};

LanePlan PlanControlPoints(const CityTraffic::Lane& ring) {
  // Per rounded corner: a point before it and one after it, joined by a curve; the legs
  // between them split into straight pieces.
  const size_t n = ring.Corners.size();
  auto hill = [&](size_t leg) { return leg < ring.OnHill.size() && ring.OnHill[leg]; };
  auto flat = [](Vec3 v) { return Vec3{v.x, 0, v.z}; };
  std::vector<bool> rounded(n);
  std::vector<float> radius(n);
  for (size_t i = 0; i < n; ++i) {
    size_t prev = (i + n - 1) % n;
    Vec3 in = flat(ring.Corners[i] - ring.Corners[prev]), out = flat(ring.Corners[(i + 1) % n] - ring.Corners[i]);
    rounded[i] = Vec3::Angle(in, out) > 20;
    radius[i] = hill(prev) || hill(i) ? CityTraffic::HillCornerRadius : CityTraffic::CornerRadius;
  }
  LanePlan plan;
  std::vector<Vec3>& points = plan.points;
  std::vector<bool>& turnStarts = plan.turnStarts;
  std::vector<float>& turnRadius = plan.turnRadius;
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    Vec3 c = ring.Corners[i], next = ring.Corners[j];
    Vec3 dir = flat(next - c) * (1.f / flat(next - c).Magnitude());
    Vec3 a = rounded[i] ? c + dir * radius[i] : c, b = rounded[j] ? next - dir * radius[j] : next;
    if (hill(i)) a.y = CityDistricts::FavelaStreetHeight(a.x, a.z);
    points.push_back(a);
    turnStarts.push_back(false);
    turnRadius.push_back(0.f);
    LegPoints(a, b, hill(i), ring.FlatPointSpacing, points);
    points.pop_back();  // b: the next leg's start, or the corner curve's start below
    turnStarts.resize(points.size(), false);
    turnRadius.resize(points.size(), 0.f);
    if (rounded[j]) {
      if (hill(i)) b.y = CityDistricts::FavelaStreetHeight(b.x, b.z);
      points.push_back(b);
      turnStarts.push_back(true);
      turnRadius.push_back(radius[j]);
    }
  }
  return plan;
}

void AddControlPoints(engine::SceneObject& laneObject, taTraffic::Path& lane, const LanePlan& plan) {
  const std::vector<Vec3>& points = plan.points;
  std::vector<taTraffic::PathNode*> nodes;
  nodes.reserve(points.size());
  lane.Nodes.reserve(lane.Nodes.size() + points.size());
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
    if (plan.turnStarts[i]) {
      // Handles along the incoming and outgoing legs: a quarter circle, near enough.
      Vec3 in = (from - points[(i + points.size() - 1) % points.size()]);
      Vec3 out = (points[(i + 2) % points.size()] - to);
      float k = plan.turnRadius[i] * 0.55f;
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

void CityTraffic::AddLane(taTraffic::TrafficController& controller, const Lane& ring, const std::string& name,
                          LaneNodes when) {
  if (ring.Corners.size() < 3) {
    taConsole::ConsoleLog::Log("[Traffic] Lane " + name + " has fewer than three corners; not added",
                               taConsole::ConsoleLog::LogType::Error);
    return;
  }
  auto& laneObject = engine::SceneObject::Create(name, &controller.GetTransform());
  auto& lane = laneObject.AddComponent<taTraffic::Path>();
  lane.SetCarLayerMask(engine::LayerMask::GetMask({"Car", "Bike"}));
  controller._paths.emplace_back(&lane);
  LanePlan plan = PlanControlPoints(ring);
  if (when == LaneNodes::Now) {
    AddControlPoints(laneObject, lane, plan);
    return;
  }
  // Only the corners are kept; the points are planned again when the lane is needed.
  Vec3 min = plan.points.front(), max = min;
  for (const Vec3& p : plan.points) min = Vec3::Min(min, p), max = Vec3::Max(max, p);
  lane.DeferNodes([ring](taTraffic::Path& path) { AddControlPoints(path.GetSceneObject(), path, PlanControlPoints(ring)); },
                  min, max);
}

void CityTraffic::AddLane(taTraffic::TrafficController& controller, const std::vector<Vec3>& corners,
                          const std::string& name) {
  AddLane(controller, Lane{corners, {}}, name, LaneNodes::Now);
}

}  // namespace content
