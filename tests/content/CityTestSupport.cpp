/*
 * Starts the city level for a test and gives it the live objects to drive and inspect. The base
 * driver runs the start and calls back into InstallServices and the prepare step. The accessors
 * look their object up on every call and keep no pointer, so they stay right after a restart
 * within one test.
 */
#include "tests/content/CityTestSupport.h"

#include <algorithm>

#include "content/CityLevel.h"
#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"

namespace city_test {

using engine::Vec3;

// The frame count is set after the base has run, so the base can't overwrite it.
void CityTest::SetUp() {
  GameTest::SetUp();
  StartFrames = 2;
}

void CityTest::InstallServices() {
  Code::GlobalControllers::GameInstaller::Install();
  content::EnsureRunServices();
}

void CityTest::StartGame(const std::function<void(Code::MainMenu::LocalData&)>& prepare) {
  GameTest::StartGame(content::CityLevel::Name, [&] {
    if (prepare) prepare(Saves()->Data);
  });
}

Game::Entities::BikeEntity* CityTest::Entity() const {
  return engine::FindObjectOfType<Game::Entities::BikeEntity>();
}
// Null when no bike was spawned, which the spawn tests rely on.
VelkoBike::VelkoBike* CityTest::Bike() const { return Entity() ? Entity()->Bike.Get() : nullptr; }
Game::Entities::PlayerEntity* CityTest::Player() const {
  // Includes inactive objects, as the walker is switched off while riding.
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

void CityTest::HoldLine(BikeInput& in, const VelkoBike::VelkoBike& bike, float lineX) {
  const auto& tr = bike.GetTransform();
  float offset = tr.Position().x - lineX;
  // Degrees from +z, positive towards +x. Five metres right of the line and heading -8 gives -0.4
  // + 0.4 = 0: already turning back, the bike steers straight. Twenty metres off gives -1.6,
  // clamped to -1.
  float heading = Vec3::SignedAngle(Vec3::Forward(), Vec3::ProjectOnPlane(tr.Forward(), Vec3::Up()), Vec3::Up());
  in.Throttle = 1;
  in.Horizontal = std::clamp(-0.08f * offset - 0.05f * heading, -1.f, 1.f);
}

}  // namespace city_test
