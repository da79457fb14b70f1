#include "tests/content/CityTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "content/CityLevel.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"

namespace city_test {

using engine::Vec3;

void CityTest::SetUp() {
  EngineTest::SetUp();
  DataDir = (std::filesystem::temp_directory_path() /
             ("ridecity-city-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
  std::filesystem::remove_all(DataDir);
  engine::SettingsStore::SetDataDirectory(DataDir);
}

void CityTest::TearDown() {
  EngineTest::TearDown();
  Game::Services::GameServicesController::ResetAccountState();
  engine::SettingsStore::SetDataDirectory("");
  std::filesystem::remove_all(DataDir);
}

void CityTest::StartGame(const std::function<void(Code::MainMenu::LocalData&)>& prepare) {
  auto& app = engine::Application::Get();
  app.Reset();
  app.SetHeadless(true);
  app.SetFrameTime(1.f / 60.f);
  Game::Services::GameServicesController::ResetAccountState();
  engine::SettingsStore::Reload();
  taJect::Container::Initialize();
  content::RegisterAll();
  Code::GlobalControllers::GameInstaller::Install();
  content::EnsureRunServices();
  if (prepare) prepare(Saves()->Data);
  engine::SceneManager::LoadScene(content::CityLevel::Name);
  Frames(2);
}

Game::Entities::BikeEntity* CityTest::Entity() const {
  return engine::FindObjectOfType<Game::Entities::BikeEntity>();
}
VelkoBike::VelkoBike* CityTest::Bike() const { return Entity() ? Entity()->Bike.Get() : nullptr; }
Game::Entities::PlayerEntity* CityTest::Player() const {
  return engine::FindObjectOfType<Game::Entities::PlayerEntity>(true);
}
BikeInput* CityTest::Input() const { return taJect::Container::Resolve<BikeInput>(); }
HumanoidInput* CityTest::Walking() const { return taJect::Container::Resolve<HumanoidInput>(); }
Game::Services::CloudSavingService* CityTest::Saves() const {
  return engine::FindObjectOfType<Game::Services::CloudSavingService>(true);
}
Game::Systems::Level::LevelUpdateSystem* CityTest::Loop() const {
  return taJect::Container::Resolve<Game::Systems::Level::LevelUpdateSystem>();
}
Game::Signals::SignalSystem* CityTest::Bus() const { return taJect::Container::Resolve<Game::Signals::SignalSystem>(); }

Code::MainMenu::LocalData CityTest::StoredRecord() const {
  auto read = Code::MainMenu::ParseLocalData(engine::SettingsStore::GetString("LocalSave", ""));
  EXPECT_TRUE(read) << read.Error;
  return read ? *read.Value : Code::MainMenu::LocalData{};
}

void CityTest::Ride(float seconds, const std::function<void(BikeInput&)>& rider, const std::function<bool()>& stop) {
  int frames = static_cast<int>(seconds / engine::Application::Get().FrameTime() + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (rider) rider(*Input());
    Frames(1);
    if (stop && stop()) return;
  }
}

void CityTest::Place(const Vec3& position, float yaw) {
  auto& tr = Bike()->GetTransform();
  tr.SetPosition(position);
  tr.SetEulerAngles({0, yaw, 0});
  auto* rb = Bike()->Body();
  rb->SetVelocity({});
  rb->SetAngularVelocity({});
}

void CityTest::HoldLine(BikeInput& in, const VelkoBike::VelkoBike& bike, float lineX) {
  const auto& tr = bike.GetTransform();
  float offset = tr.Position().x - lineX;
  float heading = Vec3::SignedAngle(Vec3::Forward(), Vec3::ProjectOnPlane(tr.Forward(), Vec3::Up()), Vec3::Up());
  in.Throttle = 1;
  in.Horizontal = std::clamp(-0.08f * offset - 0.05f * heading, -1.f, 1.f);
}

}  // namespace city_test
