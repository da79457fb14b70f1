// A headless city frame of the cop chase: the city level, the ridden bike held on the
// avenue by a steady rider at about 40 km/h, at most three traffic cars (the run's cap) and nine police
// bikes ("detail" 0: the most that may be out at once) chasing it. One frame at 60 fps
// (five fixed steps every six frames). Target: under 0.3 ms a frame. Also printed: the
// share of the frame spent in the physics steps (wheels, forces, contacts).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bike/input/BikeInput.h"
#include "bike/player/BikeEntity.h"
#include "bike/vehicle/VelkoBike.h"
#include "city/cops/CopControllerEntity.h"
#include "city/cops/CopMissionSystem.h"
#include "city/missions/MissionCanvas.h"
#include "city/traffic/TrafficController.h"
#include "content/CityLevel.h"
#include "content/Content.h"
#include "content/CopContent.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/services/GameInstaller.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Stamps the start of each fixed step: made last, its FixedUpdate runs last, right
// before the physics world's step; a hook after the step adds the time between.
struct PhysicsTimer {
  Clock::time_point stepStart;
  double seconds = 0;
};
PhysicsTimer gPhysics;

class PhysicsStepStamp : public Component {
 public:
  void FixedUpdate() override { gPhysics.stepStart = Clock::now(); }
};

void Steer(BikeInput& in, const VelkoBike::VelkoBike& bike) {
  const auto& tr = bike.GetTransform();
  float offset = tr.Position().x - content::CityLevel::AvenueX;
  float heading = Vec3::SignedAngle(Vec3::Forward(), Vec3::ProjectOnPlane(tr.Forward(), Vec3::Up()), Vec3::Up());
  in.Throttle = bike.CurrentAirSpeedKph() < 40 ? 0.3f : 0.f;  // about 40 km/h: the police keep up
  in.Horizontal = std::clamp(-0.08f * offset - 0.05f * heading, -1.f, 1.f);
}

void BM_CopChaseFrame(benchmark::State& state) {
  MainThread::Adopt();
  Log::SetStderrEnabled(false);
  auto dir = std::filesystem::temp_directory_path() / ("ridecity-cop-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  SettingsStore::SetDataDirectory(dir.string());
  auto& app = Application::Get();
  app.Reset();
  app.SetHeadless(true);
  app.SetFrameTime(1.f / 60.f);
  Game::Services::GameServicesController::ResetAccountState();
  SettingsStore::Reload();
  SettingsStore::SetInt("detail", 0);
  taJect::Container::Initialize();
  content::RegisterAll();
  Code::GlobalControllers::GameInstaller::Install();
  content::EnsureRunServices();
  content::ChooseCopRun();
  SceneManager::LoadScene(content::CityLevel::Name);
  app.RunFrames(2);

  auto* canvas = taJect::Container::Find<Game::Presenters::MissionCanvas>();
  auto* loop = taJect::Container::Find<Game::Systems::Level::LevelUpdateSystem>();
  Game::Systems::CopMissionSystem* run = nullptr;
  if (loop) loop->TryGetSystem(run);
  auto* director = taJect::Container::Find<Game::Cops::CopControllerEntity>();
  auto* traffic = taJect::Container::Find<taTraffic::TrafficController>();
  auto* entity = FindObjectOfType<Game::Entities::BikeEntity>();
  auto* input = taJect::Container::Find<BikeInput>();
  if (!canvas || !run || !director || !traffic || !entity || !entity->Bike || !input) {
    state.SkipWithError("no cop run, director, traffic, bike or input in the city");
    return;
  }
  canvas->StartMission();
  app.RunFrames(1);
  run->GoToPickup();
  app.RunFrames(5);
  // Onto the avenue, riding north; nine police bikes allowed.
  VelkoBike::VelkoBike& bike = *entity->Bike;
  bike.GetTransform().SetPosition({content::CityLevel::AvenueX, 0.3f, bike.GetTransform().Position().z});
  bike.GetTransform().SetEulerAngles({0, 0, 0});
  for (int i = 0; i < 8; ++i) director->IncreaseSpawnLimit();
  director->SpawnFrequency = 20;  // fill the nine places quickly
  for (int f = 0; f < 60 * 60 && director->Cops().size() < 9; ++f) {
    Steer(*input, bike);
    app.RunFrame();
  }
  SceneObject::Create("Physics Step Stamp").AddComponent<PhysicsStepStamp>();
  int hook = World::Get().AddHook(FramePhase::PhysicsSimulate, [](float) {
    gPhysics.seconds += std::chrono::duration<double>(Clock::now() - gPhysics.stepStart).count();
  });
  gPhysics.seconds = 0;
  size_t fewest = director->Cops().size();
  auto begin = Clock::now();
  for (auto _ : state) {
    Steer(*input, bike);
    app.RunFrame();
    fewest = std::min(fewest, director->Cops().size());
  }
  double total = std::chrono::duration<double>(Clock::now() - begin).count();
  World::Get().RemoveHook(hook);
  state.counters["cops"] = static_cast<double>(director->Cops().size());
  state.counters["fewest_cops"] = static_cast<double>(fewest);
  state.counters["cars"] = traffic->CurrentActiveCarsCount;
  state.counters["physics_share"] = total > 0 ? gPhysics.seconds / total : 0;
  state.counters["crashed"] = bike.Crashed ? 1 : 0;
  state.counters["bike_kph"] = bike.CurrentAirSpeedKph();
  app.Reset();
  Game::Services::GameServicesController::ResetAccountState();
  SettingsStore::SetDataDirectory("");
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_CopChaseFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);
