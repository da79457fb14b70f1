// One physics step of a city: a static mesh of about 1 km x 1 km (street grid and box
// buildings, ~19,000 triangles), 12 wheeled bodies circling at intersections (6 cars on
// 4 wheels, 6 bikes on 2 that write their roll every step, as the bike controller does)
// and 30 trigger volumes, some of which the vehicles keep crossing. Target: < 0.3 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;

namespace {

constexpr float Half = 500;  // the city spans -500..500 m
constexpr float Block = 40;  // street pitch
constexpr float Street = 16;

std::shared_ptr<TriangleMesh> CityMesh() {
  auto mesh = std::make_shared<TriangleMesh>();
  const int cells = 80;
  const float cell = 2 * Half / cells;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      float x0 = -Half + i * cell, z0 = -Half + j * cell;
      mesh->AddQuad({x0, 0, z0}, {x0, 0, z0 + cell}, {x0 + cell, 0, z0 + cell}, {x0 + cell, 0, z0});
    }
  const int blocks = static_cast<int>(2 * Half / Block);
  for (int i = 0; i < blocks; ++i)
    for (int j = 0; j < blocks; ++j) {
      float height = 8 + 4 * ((i * 7 + j * 3) % 5);
      Vec3 c(-Half + Block * (i + 0.5f), height / 2, -Half + Block * (j + 0.5f));
      mesh->AddBox(c, {Block - Street, height, Block - Street}, false);
    }
  return mesh;
}

// Holds a lean of 0 by writing the local roll, and keeps a cruising speed.
struct Driver : Component {
  RigidBody* body = nullptr;
  std::vector<WheelCollider*> driven;
  bool writesRoll = false;
  float torque = 0;
  void FixedUpdate() override {
    if (writesRoll) {
      // As the bike controller does: set the lean, hold the roll rate.
      Vec3 e = GetTransform().LocalEulerAngles();
      GetTransform().SetLocalEulerAngles({e.x, e.y, 0});
      Vec3 w = GetTransform().InverseTransformDirection(body->AngularVelocity());
      body->SetAngularVelocity(GetTransform().TransformDirection({w.x, w.y, 0}));
    }
    float speed = Vec3::Dot(body->Velocity(), GetTransform().Forward());
    for (auto* w : driven) w->SetMotorTorque(speed < 5 ? torque : 0);
  }
};

struct Counter : Component {
  long long* events = nullptr;
  void OnTriggerEnter(Collider&) override { ++*events; }
  void OnTriggerExit(Collider&) override { ++*events; }
};

SceneObject& Vehicle(const Vec3& at, bool bike) {
  auto& root = SceneObject::Create(bike ? "Bike" : "Car");
  root.GetTransform().SetPosition(at);
  float mass = bike ? 220.f : 1200.f;
  root.AddComponent<BoxCollider>().SetSize(bike ? Vec3(0.4f, 0.6f, 1.8f) : Vec3(1.8f, 0.6f, 4.2f));
  auto& body = root.AddComponent<RigidBody>();
  body.SetMass(mass);
  auto& driver = root.AddComponent<Driver>();
  driver.body = &body;
  driver.writesRoll = bike;
  driver.torque = bike ? 120.f : 500.f;
  WheelSettings s;
  s.Radius = bike ? 0.32f : 0.35f;
  s.Spring.Spring = bike ? 20000.f : 35000.f;
  s.Spring.Damper = bike ? 2500.f : 4500.f;
  std::vector<Vec3> spots;
  if (bike)
    spots = {{0, 0, 0.7f}, {0, 0, -0.7f}};
  else
    spots = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  float steer = bike ? 15.6f : 25.f;  // a circle of about 5 m
  for (size_t i = 0; i < spots.size(); ++i) {
    auto& w = SceneObject::Create("Wheel", &root.GetTransform());
    w.GetTransform().SetLocalPosition(spots[i]);
    auto& wc = w.AddComponent<WheelCollider>();
    wc.SetSettings(s);
    bool front = spots[i].z > 0;
    if (front) wc.SetSteerAngle(steer);
    if (!front) driver.driven.push_back(&wc);
  }
  return root;
}

struct City {
  long long triggerEvents = 0;
  std::vector<SceneObject*> vehicles;
};

City& Build() {
  static City city;
  city = {};  // the benchmark may be set up several times
  MainThread::Adopt();
  Log::SetStderrEnabled(false);
  auto& app = Application::Get();
  app.Reset();
  app.SetHeadless(true);
  app.SetFrameTime(0.02f);
  Time::SetFixedDeltaTime(0.02f);
  auto& ground = SceneObject::Create("City");
  ground.AddComponent<MeshCollider>().SetMesh(CityMesh());
  // Vehicles at the first 12 intersections of a diagonal band, triggers on their circles
  // and at 18 more crossings.
  for (int k = 0; k < 12; ++k) {
    Vec3 at(-Half + Block * (3 + k), 0.55f, -Half + Block * (3 + k % 7));
    city.vehicles.push_back(&Vehicle(at + Vec3(-5, 0, 0), k % 2 == 1));
    auto& t = SceneObject::Create("Volume");
    t.GetTransform().SetPosition(at + Vec3(0, 1, 5));
    auto& c = t.AddComponent<BoxCollider>();
    c.SetSize({4, 2, 2});
    c.SetIsTrigger(true);
    t.AddComponent<Counter>().events = &city.triggerEvents;
  }
  for (int k = 0; k < 18; ++k) {
    auto& t = SceneObject::Create("Volume");
    t.GetTransform().SetPosition({-Half + Block * (2 + k), 2, Half - Block * (2 + k % 5)});
    auto& c = t.AddComponent<BoxCollider>();
    c.SetSize({10, 4, 10});
    c.SetIsTrigger(true);
    t.AddComponent<Counter>().events = &city.triggerEvents;
  }
  app.RunFrames(250);  // settle and get up to speed
  return city;
}

void BM_PhysicsStep_City(benchmark::State& state) {
  City& city = Build();
  auto& app = Application::Get();
  long long before = city.triggerEvents;
  for (auto _ : state) app.RunFrame();  // one frame = exactly one fixed step here
  state.counters["trigger_events"] = static_cast<double>(city.triggerEvents - before);
  float speed = 0;
  for (auto* v : city.vehicles) speed += v->GetComponent<RigidBody>()->Velocity().Magnitude();
  state.counters["mean_speed_mps"] = speed / city.vehicles.size();
  int grounded = 0, wheels = 0;
  float drift = 0;
  for (size_t k = 0; k < city.vehicles.size(); ++k) {
    for (auto* w : city.vehicles[k]->GetComponentsInChildren<WheelCollider>()) {
      ++wheels;
      grounded += w->IsGrounded();
    }
    Vec3 home(-Half + Block * (3 + k), 0, -Half + Block * (3 + k % 7));
    Vec3 p = city.vehicles[k]->GetTransform().Position();
    drift = std::max(drift, Vec3::Distance({p.x, 0, p.z}, home));
  }
  state.counters["wheels_grounded"] = static_cast<double>(grounded) / wheels;
  state.counters["max_drift_m"] = drift;
  state.counters["bodies"] = PhysicsWorld::Get().BodyCount();
  state.counters["colliders"] = PhysicsWorld::Get().ColliderCount();
  app.Reset();
}

}  // namespace

BENCHMARK(BM_PhysicsStep_City)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
