// Rides in the city level: a fresh game per test (its own data directory, container,
// permanent services and guest save holders), the city loaded with the player seated
// on the spawned bike, and helpers that ride, press the actions and restart the game
// from the device's save.
#pragma once
#include <functional>
#include <string>

#include "bike/input/BikeInput.h"
#include "bike/input/HumanoidInput.h"
#include "bike/player/BikeEntity.h"
#include "bike/player/PlayerEntity.h"
#include "bike/vehicle/VelkoBike.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/state/LocalData.h"
#include "tests/support/EngineTest.h"

namespace city_test {

class CityTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A start of the game: engine, container and services anew, the settings store read
  // from the data directory, prepare (if any) run on the save record before the city
  // loads, then two frames.
  void StartGame(const std::function<void(Code::MainMenu::LocalData&)>& prepare = {});

  Game::Entities::BikeEntity* Entity() const;
  VelkoBike::VelkoBike* Bike() const;
  Game::Entities::PlayerEntity* Player() const;
  BikeInput* Input() const;
  HumanoidInput* Walking() const;
  Game::Services::CloudSavingService* Saves() const;
  Game::Systems::Level::LevelUpdateSystem* Loop() const;
  Game::Signals::SignalSystem* Bus() const;
  // The device's stored record.
  Code::MainMenu::LocalData StoredRecord() const;

  // Runs frames for seconds; rider (if any) writes the input before each frame; stop
  // (if any) ends early when it returns true.
  void Ride(float seconds, const std::function<void(BikeInput&)>& rider = {},
            const std::function<bool()>& stop = {});
  // The bike still at a world position facing +z (yaw 0).
  void Place(const engine::Vec3& position, float yaw = 0);
  // Full throttle, steering to hold the line x = lineX heading +z.
  static void HoldLine(BikeInput& in, const VelkoBike::VelkoBike& bike, float lineX);

  std::string DataDir;
};

}  // namespace city_test
