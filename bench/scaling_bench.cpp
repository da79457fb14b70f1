// How the headless city frame grows with the world: the city level with the bike at
// rest at the house, plus resting dynamic bodies (cones), static box colliders (posts
// over the whole city) or wheeled vehicles driving circles. One frame at 60 fps (five
// fixed steps every six frames). Targets: 400 resting bodies add < 60 us a frame,
// 10,000 static colliders add < 20 us, 30 driving vehicles cost < 200 us; the plain city
// frame stays where it was. Run with --benchmark_filter=BM_CityFrame for the table alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchCity.h"
#include "content/CityLevel.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"

using namespace engine;

namespace {

// Keeps a slow cruising speed with the front wheels steered: a circle of a few metres.
struct CircleDriver : Component {
  RigidBody* body = nullptr;
  std::vector<WheelCollider*> driven;
  float torque = 0;
  void FixedUpdate() override {
    float speed = Vec3::Dot(body->Velocity(), GetTransform().Forward());
    for (auto* w : driven) w->SetMotorTorque(speed < 5 ? torque : 0);
  }
};

void Car(const Vec3& at) {
  auto& root = SceneObject::Create("Traffic Car");
  root.GetTransform().SetPosition(at);
  root.AddComponent<BoxCollider>().SetSize({1.8f, 0.6f, 4.2f});
  auto& body = root.AddComponent<RigidBody>();
  body.SetMass(1200);
  auto& driver = root.AddComponent<CircleDriver>();
  driver.body = &body;
  driver.torque = 500;
  WheelSettings s;
  s.Radius = 0.35f;
  s.Spring.Spring = 35000;
  s.Spring.Damper = 4500;
  const Vec3 spots[] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  for (const Vec3& p : spots) {
    auto& w = SceneObject::Create("Wheel", &root.GetTransform());
    w.GetTransform().SetLocalPosition(p);
    auto& wc = w.AddComponent<WheelCollider>();
    wc.SetSettings(s);
    if (p.z > 0)
      wc.SetSteerAngle(25);
    else
      driver.driven.push_back(&wc);
  }
}

// The measured frames, apart so an instruction counter can be pointed at them alone
// (valgrind --tool=callgrind --toggle-collect='*MeasuredFrames*').
long long gMeasuredFrames = 0;  // over every run, printed at exit for that count
[[gnu::noinline]] void MeasuredFrames(benchmark::State& state) {
  auto& app = Application::Get();
  for (auto _ : state) app.RunFrame();
  gMeasuredFrames += static_cast<long long>(state.iterations());
}

std::string gDataDir;
// The bench's own settings folder goes when the run ends.
struct DataDirCleanup {
  ~DataDirCleanup() {
    if (!gDataDir.empty()) std::filesystem::remove_all(gDataDir);
    if (std::getenv("RIDECITY_BENCH_FRAMES")) std::fprintf(stderr, "measured frames: %lld\n", gMeasuredFrames);
  }
} gCleanup;

void StartCity() {
  auto& app = Application::Get();
  app.Reset();
  app.SetHeadless(true);
  bench_support::StartCity(gDataDir, "ridecity-scaling-bench-");
}

// Args: resting dynamic bodies, static colliders, wheeled vehicles.
void BM_CityFrame(benchmark::State& state) {
  const int dynamic = static_cast<int>(state.range(0));
  const int statics = static_cast<int>(state.range(1));
  const int vehicles = static_cast<int>(state.range(2));
  StartCity();
  auto& app = Application::Get();
  // Cones in rows on the grass west of the buildings, 2 m apart.
  for (int i = 0; i < dynamic; ++i) {
    auto& c = SceneObject::Create("Cone");
    c.GetTransform().SetPosition({-200.f - 2.f * static_cast<float>(i % 20), 0.4f, -140.f + 2.f * static_cast<float>(i / 20)});
    c.AddComponent<BoxCollider>().SetSize({0.4f, 0.8f, 0.4f});
    c.AddComponent<RigidBody>().SetMass(3);
  }
  // Posts on a square grid over the city (away from the avenue the bike stands on).
  if (statics > 0) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(statics))));
    float pitch = 2400.f / static_cast<float>(side);
    for (int i = 0; i < statics; ++i) {
      float x = -380.f + (780.f / static_cast<float>(side)) * static_cast<float>(i % side);
      float z = -150.f + pitch * static_cast<float>(i / side);
      if (std::fabs(x - content::CityLevel::AvenueX) < 10) x += 20;
      auto& p = SceneObject::Create("Post");
      p.GetTransform().SetPosition({x, 0.5f, z});
      p.AddComponent<BoxCollider>().SetSize({0.2f, 1, 0.2f});
    }
  }
  // Cars circling on the grass, 25 m apart.
  for (int i = 0; i < vehicles; ++i)
    Car({-150.f - 25.f * static_cast<float>(i % 6), 0.6f, 100.f + 25.f * static_cast<float>(i / 6)});
  app.RunFrames(600);  // the cones come to rest, the cars get going
  MeasuredFrames(state);
  state.counters["bodies"] = PhysicsWorld::Get().BodyCount();
  state.counters["colliders"] = PhysicsWorld::Get().ColliderCount();
  state.counters["components"] = World::Get().ComponentCount();
  int sleeping = 0;
  for (auto* rb : FindObjectsOfType<RigidBody>())
    if (rb->IsSleeping()) ++sleeping;
  state.counters["sleeping"] = sleeping;
  app.Reset();
  Game::Services::GameServicesController::ResetAccountState();
}

}  // namespace

BENCHMARK(BM_CityFrame)
    ->ArgNames({"dynamic", "static", "vehicles"})
    ->Args({0, 0, 0})
    ->Args({100, 0, 0})
    ->Args({400, 0, 0})
    ->Args({0, 1000, 0})
    ->Args({0, 10000, 0})
    ->Args({0, 50000, 0})
    ->Args({0, 0, 10})
    ->Args({0, 0, 30})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
